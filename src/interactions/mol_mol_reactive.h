#pragma once

#include <string>
#include <vector>

#include "interactions/mol_mol_hard.h"
#include "model/bound_quantities.h"

namespace talvex {

class WorldServices;

class CMol;
class CMolType;

// Hard discs that react into one or two product molecules when they collide
// with enough energy along their line of centres.
class CMolMolReactiveInt : public CMolMolHardInt {
 public:
  explicit CMolMolReactiveInt(WorldServices* world);

  ParamTable GetParamTable() const override;
  // The command's rows, for the dialog's limits.
  static ParamTable Table();
  // product2 is written only when there is one.
  Status WriteParams(std::string& line) const override;
  // Reads the line; both reactants and at least product1 must be named.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  void RegisterQuantities() override;
  std::unique_ptr<CInteraction> Clone() const override;
  bool OnTypeDeleted() override;
  // "Edit Reactive Interaction Properties"; submits the reaction and, when
  // asked, its reverse.
  void EditProperties(bool fromGallery, std::function<void()> closed) override;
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
  // What a reactive contact decides from: the two reactants at the moment of
  // contact, their masses (amu) and radii (nm), the unit vector from a to b,
  // the centre-of-mass velocity (m/s), the energy along the line of centres
  // and the kinetic energy (kJ/mol), and the centre of the box around both.
  struct ReactiveContact {
    CMol* a;
    CMol* b;
    double now = 0;  // ns within the step
    double mA = 0, mB = 0, rA = 0, rB = 0;
    double distance = 0, ux = 0, uy = 0;
    double vx = 0, vy = 0;
    double lineEnergy = 0, kinetic = 0;
    double cx = 0, cy = 0;
  };

  // No reaction: a hard-disc bounce, and the other pairs of both are predicted again.
  void BounceAndRepredict(PairRecord& pair);
  ReactiveContact MeasureContact(CMol& a, CMol& b, double now) const;
  // A product to be made where and as it will move (nm, m/s, radians), in order.
  struct ProductPlan {
    CMolType* type;
    double x, y, speed, direction;
    bool hasVirial = false;
    double virial = 0;  // of the collision that made it
  };
  // A + B -> C: C moves with the centre of mass, carrying the kinetic energy less the rise.
  void PlanOneProduct(const ReactiveContact& contact, double rise,
                      std::vector<ProductPlan>& plans) const;
  // A + B -> C + D: mass and momentum shifted to the products' ratio, then an
  // impulse along the line of centres leaves exactly the energy left over.
  void PlanTwoProducts(const ReactiveContact& contact, double rise,
                       std::vector<ProductPlan>& plans) const;

  BoundQuantities m_quantities;
};

}  // namespace talvex
