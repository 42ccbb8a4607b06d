#pragma once

#include <string>

#include "model/quantity.h"
#include "interactions/mol_mol_hard.h"

namespace talvex {

class WorldServices;

class CMolType;

// Hard discs that react into one or two product molecules when they collide
// with enough energy along their line of centres.
class CMolMolReactiveInt : public CMolMolHardInt {
 public:
  explicit CMolMolReactiveInt(WorldServices* world);

  ParamTable GetParamTable() const override;
  Status WriteParams(std::string& line) const override;
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  Status GetParamValue(KeywordId id, ParamValue& value) const override;
  void RegisterQuantities() override;
  std::unique_ptr<CInteraction> Clone() const override;
  bool OnTypeDeleted() override;
  void ForgetType(const CObjType* type) override;
  // A contact: the reaction when the energy along the line of centres pays
  // the barrier and any rise in formation energy, otherwise a hard-disc bounce.
  void ProcessEvent(PairRecord& pair) override;

  // Rise in formation energy from reactants to products, kJ/mol.
  double ReactionEnergy() const;

  std::string product1Name, product2Name;
  CMolType* product1 = nullptr;  // not owned
  CMolType* product2 = nullptr;  // not owned
  int products = 1;
  double barrier = 0;  // kJ/mol

 private:
  Quantity m_qBarrier;
};

}  // namespace talvex
