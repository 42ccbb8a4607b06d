#include "interactions/mol_mol_reactive.h"

#include "engine/sim.h"
#include "objects/molecule.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

constexpr InteractionTraits kTraits{
    3, "mol_mol_reactive_int",
    "Molecules bounce off each other like billiard balls but can react to form different "
    "molecules if they collide with sufficient energy.",
    kMolecule, kMolecule, false, false, true, false, true, true, true};

constexpr ParamDesc kTable[] = {
    {"objtype1", ValueType::String, Role::Parameter, kw::objtype1, 1, 24},
    {"objtype2", ValueType::String, Role::Parameter, kw::objtype2, 1, 24},
    {"products", ValueType::Int, Role::Parameter, kw::products, 1, 2},
    {"barrier", ValueType::Double, Role::Parameter, kw::barrier, 0, 100},
    {"product1", ValueType::String, Role::Parameter, kw::product1, 1, 24},
    {"product2", ValueType::String, Role::Parameter, kw::product2, 1, 24},
};

}  // namespace

CMolMolReactiveInt::CMolMolReactiveInt(CSim* sim) : CMolMolHardInt(sim, kTraits) {}

ParamTable CMolMolReactiveInt::GetParamTable() const { return kTable; }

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

Status CMolMolReactiveInt::ReadParams(std::string_view& src, std::string& msgs) {
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  const auto readProduct = [&](CMolType*& product, std::string& name) {
    CObjType* type = m_sim->FindType(value.s);
    if (type == nullptr) {
      msgs += "no such object type: " + value.s;
      status |= kError;
    } else if (type->Category() != kMolecule) {
      msgs += "not a molecular type: " + value.s;
      status |= kError;
    } else {
      product = static_cast<CMolType*>(type);
      name = value.s;
    }
  };
  while (id != kw::nothing_left && status != kError) {
    if (!ReadTypeKeyword(id, value, msgs, status)) {
      switch (id) {
        case kw::barrier: barrier = value.d; break;
        case kw::products: products = value.i; break;
        case kw::product1: readProduct(product1, product1Name); break;
        case kw::product2: readProduct(product2, product2Name); break;
        default: status |= ConfusedNear(msgs, src); break;
      }
    }
    if (status == kError) return status;
    status |= ParseKeyword(src, msgs, id, value);
  }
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
  if (products >= 2 && product2 == nullptr) {
    products = 1;
    msgs += "changed to 1 product as only one specified";
    status |= kWarning;
  }
  return status;
}

Status CMolMolReactiveInt::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::products: value.i = products; return kOk;
    case kw::barrier: value.d = barrier; return kOk;
    case kw::product1:
      value.s = product1 ? product1->Name() : product1Name;
      return kOk;
    case kw::product2:
      if (product2 == nullptr) return kError;
      value.s = product2->Name();
      return kOk;
    default: return CInteraction::GetParamValue(id, value);
  }
}

void CMolMolReactiveInt::RegisterQuantities() {
  m_qBarrier.Init(&barrier, 3, QuantityPrefix() + "barrier", "kJ/mol", "activation barrier", 0, 100);
  m_qBarrier.Register(m_sim);
}

std::unique_ptr<CInteraction> CMolMolReactiveInt::Clone() const {
  auto clone = std::make_unique<CMolMolReactiveInt>(m_sim);
  clone->product1Name = product1Name;
  clone->product2Name = product2Name;
  clone->product1 = product1;
  clone->product2 = product2;
  clone->products = products;
  clone->barrier = barrier;
  return clone;
}

void CMolMolReactiveInt::ForgetType(const CObjType* type) {
  if (product1 == type) product1 = nullptr;
  if (product2 == type) product2 = nullptr;
}

bool CMolMolReactiveInt::OnTypeDeleted() {
  if (m_type1 == nullptr || m_type2 == nullptr) return false;
  const bool lostProduct1 = m_sim->FindType(product1Name, kMolecule) == nullptr;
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

}  // namespace talvex
