#pragma once

#include <string>

#include "interactions/mol_mol_hard.h"
#include "model/bound_quantities.h"

namespace talvex {

class WorldServices;

class CMolType;

// Hard discs that react into one or two product molecules when they collide
// with enough energy along their line of centres.
class CMolMolReactiveInt : public CMolMolHardInt {
 public:
  explicit CMolMolReactiveInt(WorldServices* world);

  ParamTable GetParamTable() const override;
  // product2 is written only when there is one.
  Status WriteParams(std::string& line) const override;
  // Reads the line; both reactants and at least product1 must be named.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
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

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
  Status GetKeywordValue(KeywordId id, ParamValue& value) const override;

 private:
  BoundQuantities m_quantities;
};

}  // namespace talvex
