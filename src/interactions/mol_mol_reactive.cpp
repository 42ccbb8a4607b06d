/*
 * Lets two colliding discs turn into one or two product molecules, and reads and writes the
 * command parameters that describe the reaction. ProcessEvent measures the contact and either
 * bounces the pair as hard discs or ends the events of the step, plans the products, removes the
 * reactants and creates the products from the plans. Product types are held both as pointers,
 * which ForgetType clears, and as names, by which OnTypeDeleted finds out whether the reaction can
 * go on.
 */
#include "interactions/mol_mol_reactive.h"

#include <cmath>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "model/physical_constants.h"
#include "numerics/portable_math.h"
#include "objects/molecule.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

constexpr InteractionTraits kTraits{
    .galleryId = 3,
    .name = "mol_mol_reactive_int",
    .description =
        "Molecules bounce off each other like billiard balls but can react to form different "
        "molecules if they collide with sufficient energy.",
    .category1 = kMolecule,
    .category2 = kMolecule,
    .isDefault = false,
    .anyTypes = false,
    .usesEvents = true,
    .usesForces = false,
    .flag1 = true,
    .flag2 = true,
    .hasProperties = true,
};

constexpr QuantityDesc kBarrierQuantity{"barrier", "kJ/mol", "activation barrier", 3, 0, 100};

// WriteParams follows the order of these rows. The product rows are bound to no member, so
// ReadKeyword and GetKeywordValue deal with them by hand.
constexpr ParamDesc kTable[] = {
    {"objtype1", ValueType::String, Role::Parameter, kw::objtype1, 1, 24},
    {"objtype2", ValueType::String, Role::Parameter, kw::objtype2, 1, 24},
    Param<&CMolMolReactiveInt::products>("products", kw::products, 1, 2),
    Param<&CMolMolReactiveInt::barrier>("barrier", kw::barrier, 0, 100, &kBarrierQuantity),
    {"product1", ValueType::String, Role::Parameter, kw::product1, 1, 24},
    {"product2", ValueType::String, Role::Parameter, kw::product2, 1, 24},
};

constexpr double kHalfMolarKilo = physics::kHalfMolarKiloPerAmu;  // amu (m/s)^2 -> kJ/mol, halved
constexpr double kJoulePerPair =
    physics::kJoulePerPairPerKiloMolar;  // kJ/mol -> J per molecule pair
constexpr double kAmu = physics::kAmu;   // kg

struct Velocity {
  double x = 0, y = 0;
};

}  // namespace

CMolMolReactiveInt::CMolMolReactiveInt(WorldServices* world) : CMolMolHardInt(world, kTraits) {}

ParamTable CMolMolReactiveInt::GetParamTable() const { return kTable; }

ParamTable CMolMolReactiveInt::Table() { return kTable; }

Status CMolMolReactiveInt::WriteParams(std::string& line) const {
  // product2 is written only when a second product is set.
  Status status = kOk;
  ParamValue value;
  for (const ParamDesc& desc : kTable) {
    if (desc.id == kw::product2 && product2 == nullptr) continue;
    if (GetParamValue(desc.id, value) != kOk) {
      status = kError;
      continue;
    }
    line += desc.name;
    line += ' ';
    line += FormatValue(desc.type, value);
  }
  return status;
}

Status CMolMolReactiveInt::ReadKeyword(const ParamDesc& desc, const ParamValue& value,
                                       std::string_view& src, std::string& msgs) {
  if (desc.id != kw::product1 && desc.id != kw::product2)
    return CMolMolHardInt::ReadKeyword(desc, value, src, msgs);
  CObjType* type = m_sim->FindType(value.s);
  if (type == nullptr) {
    msgs += "no such object type: " + value.s;
    return kError;
  }
  if (type->Category() != kMolecule) {
    msgs += "not a molecular type: " + value.s;
    return kError;
  }
  (desc.id == kw::product1 ? product1 : product2) = KindCast<CMolType>(type);
  (desc.id == kw::product1 ? product1Name : product2Name) = value.s;
  return kOk;
}

Status CMolMolReactiveInt::ReadParams(std::string_view& src, std::string& msgs) {
  Status status = ReadKeywords(src, msgs);
  if (status == kError) return status;
  if (m_type1 == nullptr || m_type2 == nullptr) {
    msgs += "need both reactant types specified for interaction";
    return kError;
  }
  if (product1 == nullptr) {
    msgs += "at least product1 must be specified";
    return kError;
  }
  status |= FinishTypes(msgs, "");
  // A line with products 2 but no product2 is accepted as a one-product reaction with a warning.
  // The opposite case, products 1 with a product2, keeps product2 but does not use it in the
  // reaction.
  if (products >= 2 && product2 == nullptr) {
    products = 1;
    msgs += "changed to 1 product as only one specified";
    status |= kWarning;
  }
  return status;
}

Status CMolMolReactiveInt::GetKeywordValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::product1: value.s = product1 ? product1->Name() : product1Name; return kOk;
    case kw::product2:
      if (product2 == nullptr) return kError;
      value.s = product2->Name();
      return kOk;
    default: return CMolMolHardInt::GetKeywordValue(id, value);
  }
}

void CMolMolReactiveInt::RegisterQuantities() {
  m_quantities.Register(*this, QuantityPrefix(), m_sim->Quantities());
}

std::unique_ptr<CInteraction> CMolMolReactiveInt::Clone() const {
  auto clone = std::make_unique<CMolMolReactiveInt>(m_world);
  clone->product1Name = product1Name;
  clone->product2Name = product2Name;
  clone->product1 = product1;
  clone->product2 = product2;
  clone->products = products;
  clone->barrier = barrier;
  return clone;
}

// The names stay, because OnTypeDeleted looks the products up by them.
void CMolMolReactiveInt::ForgetType(const CObjType* type) {
  if (product1 == type) product1 = nullptr;
  if (product2 == type) product2 = nullptr;
}

bool CMolMolReactiveInt::OnTypeDeleted() {
  if (m_type1 == nullptr || m_type2 == nullptr) return false;
  const bool lostProduct1 = m_sim->FindType(product1Name, kMolecule) == nullptr;
  // Losing product2 matters only when the reaction makes two products.
  const bool lostProduct2 = products == 2 && m_sim->FindType(product2Name, kMolecule) == nullptr;
  if (!lostProduct1 && !lostProduct2) return false;
  // The reactant pair falls back to plain hard spheres. Executing the command
  // replaces (deletes) this interaction, so nothing of it is used afterwards.
  const std::string command = "interaction mol_mol_hard_int objtype1 \"" + m_type1->Name() +
                              "\" objtype2 \"" + m_type2->Name() + "\"";
  CSim* sim = m_sim;
  std::string msgs;
  std::string_view src = command;
  sim->ReadParams(src, msgs);
  return true;
}

// Positive when the reaction costs energy: reactants at 10 and 20 with products at 25 and 15 give
// 40 - 30 = 10. Both reactant types and product1 must be set, as they are used without a test.
double CMolMolReactiveInt::ReactionEnergy() const {
  const auto* type1 = KindCast<const CMolType>(m_type1);
  const auto* type2 = KindCast<const CMolType>(m_type2);
  double rise = product1->formationEnergy - (type1->formationEnergy + type2->formationEnergy);
  if (products == 2 && product2 != nullptr)
    rise = (product1->formationEnergy + product2->formationEnergy) -
           (type1->formationEnergy + type2->formationEnergy);
  return rise;
}

void CMolMolReactiveInt::ProcessEvent(PairRecord& pair) {
  auto* a = KindCast<CMol>(pair.object1);
  auto* b = KindCast<CMol>(pair.object2);
  a->AdvanceTo(pair.eventTime);
  b->AdvanceTo(pair.eventTime);
  // A product type that has been forgotten leaves nothing to make, so the pair only bounces.
  if (product1 == nullptr || (products == 2 && product2 == nullptr)) {
    BounceAndRepredict(pair);
    return;
  }
  const double rise = ReactionEnergy();
  const double lineEnergy = MeasureContact(*a, *b, pair.eventTime).lineEnergy;
  // A rise is paid on top of the barrier, but a fall does not lower it. With barrier 20, a rise of
  // 15 needs 35 and a fall of 15 still needs 20.
  const bool reacts = rise > 0 ? lineEnergy >= barrier + rise : lineEnergy >= barrier;
  if (!reacts) {
    BounceAndRepredict(pair);
    return;
  }
  // The step ends here: everything moves to the contact and keeps only the
  // kick of the time it advanced, the reactants too, before the products
  // take over their motion.
  CSim* sim = m_sim;
  sim->Stepping().AbortHardEvents();
  // Measured again because ending the events may have changed the reactants' velocities. The first
  // measurement decides whether they react, this one how the products move.
  const ReactiveContact contact = MeasureContact(*a, *b, pair.eventTime);
  std::vector<ProductPlan> plans;
  if (products == 1) {
    PlanOneProduct(contact, rise, plans);
  } else {
    PlanTwoProducts(contact, rise, plans);
  }
  // The reactants go before the products come: two places are freed for at
  // most two products, so a world at its object limit loses no molecule.
  // The pair lists are rebuilt for the next step.
  const double now = contact.now;
  // The plans hold only types and numbers, nothing of the reactants, so they must be complete by
  // now and remain usable afterwards.
  a->Type()->RemoveObject(a);
  b->Type()->RemoveObject(b);
  for (const ProductPlan& plan : plans) {
    CMol* made = plan.type->CreateProductMolecule(plan.x, plan.y, plan.speed, plan.direction);
    if (made == nullptr) continue;
    // The planned position is that of the contact, not of the start of the step, and these two
    // fields record it.
    made->positionTime = now;
    made->atPositionTime = true;
    if (plan.hasVirial) made->collisionVirial = plan.virial;
  }
  sim->Stepping().RequestPairListRebuild();
}

// Does not advance the molecules as Collide does; the caller must already have brought them to the
// event time.
void CMolMolReactiveInt::BounceAndRepredict(PairRecord& pair) {
  double impulse = 0, distance = 0;
  Bounce(pair, impulse, distance);
  RepredictChain(pair.object1, &pair);
  RepredictChain(pair.object2, &pair);
}

CMolMolReactiveInt::ReactiveContact CMolMolReactiveInt::MeasureContact(CMol& a, CMol& b,
                                                                       double now) const {
  ReactiveContact c{&a, &b};
  c.now = now;
  c.mA = a.MolType()->mass, c.mB = b.MolType()->mass;
  c.rA = a.MolType()->radius, c.rB = b.MolType()->radius;
  const double dx = b.x - a.x, dy = b.y - a.y;
  c.distance = std::sqrt(dx * dx + dy * dy);
  // Coinciding centres give a zero vector and so no line energy; such a pair reacts only if the
  // barrier is 0 and there is no rise.
  c.ux = c.distance > 1e-20 ? dx / c.distance : 0;
  c.uy = c.distance > 1e-20 ? dy / c.distance : 0;
  // Centre-of-mass velocity, and the energy along the line of centres in its frame.
  c.vx = (c.mA * a.vx + c.mB * b.vx) / (c.mA + c.mB);
  c.vy = (c.mA * a.vy + c.mB * b.vy) / (c.mA + c.mB);
  const double alongB = (b.vx - c.vx) * c.ux + (b.vy - c.vy) * c.uy;
  const double alongA = (a.vx - c.vx) * c.ux + (a.vy - c.vy) * c.uy;
  // Sideways motion and the motion of the pair as a whole do not count. With masses 20 and 20 and
  // a at 400 m/s head-on towards a resting b, each moves at 200 in this frame, which gives 0.8
  // kJ/mol of the 1.6 in total.
  c.lineEnergy = (c.mB * alongB * alongB + c.mA * alongA * alongA) * kHalfMolarKilo;
  c.kinetic =
      (c.mA * (a.vx * a.vx + a.vy * a.vy) + c.mB * (b.vx * b.vx + b.vy * b.vy)) * kHalfMolarKilo;
  // The centre of the box around both discs.
  c.cx = (std::min(a.x - c.rA, b.x - c.rB) + std::max(a.x + c.rA, b.x + c.rB)) / 2;
  // Discs at 0 with radius 1 and at 3 with radius 2 span -1 to 5, so the centre is 2 rather than
  // the midpoint 1.5.
  c.cy = (std::min(a.y - c.rA, b.y - c.rB) + std::max(a.y + c.rA, b.y + c.rB)) / 2;
  return c;
}

void CMolMolReactiveInt::PlanOneProduct(const ReactiveContact& c, double rise,
                                        std::vector<ProductPlan>& plans) const {
  // The energy the product carries, J per pair.
  const double energy = std::max((c.kinetic - rise) * kJoulePerPair, 0.0);
  const double m1 = product1->mass, r1 = product1->radius;
  // The energy sets the speed; the centre-of-mass velocity gives only the direction.
  const double speed = std::sqrt(2 * energy / (m1 * kAmu));
  // A product no larger than a reactant takes its centre and so covers no new ground; a is tried
  // before b, and the box centre is the last resort.
  const double x = r1 <= c.rA ? c.a->x : (r1 <= c.rB ? c.b->x : c.cx);
  const double y = r1 <= c.rA ? c.a->y : (r1 <= c.rB ? c.b->y : c.cy);
  plans.push_back({product1, x, y, speed, portable::Atan2(c.vy, c.vx)});
}

void CMolMolReactiveInt::PlanTwoProducts(const ReactiveContact& c, double rise,
                                         std::vector<ProductPlan>& plans) const {
  const double energy = std::max((c.kinetic - rise) * kJoulePerPair, 0.0);
  const double mA = c.mA, mB = c.mB;
  const double m1 = product1->mass, r1 = product1->radius, m2 = product2->mass,
               r2 = product2->radius;
  // 1. Which reactant each product takes the place of.
  const int way1 = (r1 <= c.rA) + (r2 <= c.rB), way2 = (r1 <= c.rB) + (r2 <= c.rA);
  // Each way scores one point per product that fits its reactant. Radii 0.3 and 0.2 for A and B
  // with products of 0.2 and 0.3 score 1 against 2, so product 1 goes with B.
  bool firstWithB = way2 > way1;
  // On a tie the heavier product goes with the heavier reactant; if either two masses are equal,
  // product 1 stays with A.
  if (way1 == way2 && std::fabs(mA - mB) >= 1e-20 && std::fabs(m1 - m2) >= 1e-20) {
    firstWithB = (mA > mB && m1 <= m2) || (mA <= mB && m1 >= m2);
  }
  // Masses and velocities of A and B, then P (with product 1) and R (product 2) among them.
  double massA = mA, massB = mB;
  Velocity vA{c.a->vx, c.a->vy}, vB{c.b->vx, c.b->vy};
  // References, not copies: the shift below works on P and R, the impulse on A and B, and both
  // must change the same values.
  double& massP = firstWithB ? massB : massA;
  double& massR = firstWithB ? massA : massB;
  Velocity& vP = firstWithB ? vB : vA;
  Velocity& vR = firstWithB ? vA : vB;
  const CMol* reactantP = firstWithB ? c.b : c.a;
  const CMol* reactantR = firstWithB ? c.a : c.b;

  // 2. Shift mass between the reactants, with momentum, to the products' ratio.
  double kineticAfterShift = c.kinetic;
  if (std::fabs(m1 / m2 - massP / massR) > 1e-20) {
    // The mass P hands to R, negative for the other direction. P = 30 and R = 10 with equal
    // products give 10, leaving 20 and 20.
    const double delta = (massP * m2 - massR * m1) / (m1 + m2);
    const double moved = std::fabs(delta);
    Velocity& receiver = delta > 0 ? vR : vP;
    const Velocity& giver = delta > 0 ? vP : vR;
    const double receiverMass = delta > 0 ? massR : massP;
    // The moved mass keeps the giver's velocity, so only the receiver's changes. If 10 at 100 m/s
    // joins 10 at rest, the receiver goes on at 50: momentum is kept, but kinetic energy is lost.
    receiver.x = (receiverMass * receiver.x + moved * giver.x) / (receiverMass + moved);
    receiver.y = (receiverMass * receiver.y + moved * giver.y) / (receiverMass + moved);
    massP -= delta;
    massR += delta;
    kineticAfterShift =
        (massA * (vA.x * vA.x + vA.y * vA.y) + massB * (vB.x * vB.x + vB.y * vB.y)) *
        kHalfMolarKilo;
  }
  // 3. An impulse along the line of centres that leaves KE - rise.
  const double kgA = massA * kAmu, kgB = massB * kAmu;
  const double inverseMu = 1 / kgA + 1 / kgB;
  const double w = (vA.x - vB.x) * c.ux + (vA.y - vB.y) * c.uy;
  // An impulse j changes the kinetic energy by j * w + j * j * inverseMu / 2. Setting that to
  // minus the rise, less what the mass shift lost, gives a quadratic in j with this discriminant.
  double discriminant = w * w - inverseMu * (rise - (c.kinetic - kineticAfterShift)) *
                                    physics::kTwoJoulePerPairPerKiloMolar;
  // The motion along the line cannot pay the rise; the impulse then about stops it, and the
  // scaling below settles the energy.
  if (discriminant < 0) discriminant = 1e-20;
  // This root drives the two apart. With no rise and no loss it is -2 * w / inverseMu, the plain
  // elastic bounce, where the other root would be 0.
  const double j = (-w - std::sqrt(discriminant)) / inverseMu;
  vA.x += j / kgA * c.ux, vA.y += j / kgA * c.uy;
  vB.x -= j / kgB * c.ux, vB.y -= j / kgB * c.uy;
  // 4-5. The products move as P and R now do, scaled to carry exactly the energy.
  double speed1 = std::sqrt(vP.x * vP.x + vP.y * vP.y),
         speed2 = std::sqrt(vR.x * vR.x + vR.y * vR.y);
  const double direction1 = portable::Atan2(vP.y, vP.x), direction2 = portable::Atan2(vR.y, vR.x);
  if (energy > 0) {
    const double scale =
        std::sqrt((m1 * speed1 * speed1 + m2 * speed2 * speed2) * physics::kHalfAmu / energy);
    // One factor for both speeds: four times the wanted energy gives scale 2 and halves them.
    // Products practically at rest are left so, as dividing would blow up.
    if (scale > 1e-20) speed1 /= scale, speed2 /= scale;
  } else {
    speed1 = speed2 = 0;
  }
  // 6-7. Positions, then product 2 before product 1.
  const double x1 = r1 <= reactantP->MolType()->radius ? reactantP->x : c.cx;
  const double y1 = r1 <= reactantP->MolType()->radius ? reactantP->y : c.cy;
  const double x2 = r2 <= reactantR->MolType()->radius ? reactantR->x : c.cx;
  const double y2 = r2 <= reactantR->MolType()->radius ? reactantR->y : c.cy;
  // Half the impulse times the distance for each product, as in Bounce, with j brought from kg to
  // amu.
  const double virial = std::fabs(j) * c.distance * physics::kInverseTwoAmu;
  plans.push_back({product2, x2, y2, speed2, direction2, true, virial});
  plans.push_back({product1, x1, y1, speed1, direction1, true, virial});
}

}  // namespace talvex
