/*
 * Keeps the shown pair, its list of interactions and the index of the active one in step with the
 * world. Each change of pair goes through ChoosePair, which clamps the indices and has Refresh
 * rebuild the rest. MakeActive and EditDetails look things up in the world by type name, and
 * Refresh then reads the result back instead of assuming it. The names are collected once, in the
 * constructor, so a type can be gone by the time it is looked up.
 */
#include "engine/interaction_chooser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/ask_then.h"
#include "engine/menu_commands.h"
#include "engine/sim.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "platform/ui_host.h"

namespace talvex {

InteractionChooser::InteractionChooser(CSim& sim) : m_sim(sim) {
  for (int i = 0; i < sim.TypeCount(); ++i) {
    if (sim.TypeAt(i)->Interacts()) m_names.push_back(sim.TypeAt(i)->Name());
  }
  ShowFirstPair();
}

void InteractionChooser::ChoosePair(int first, int second) {
  const int count = static_cast<int>(m_names.size());
  if (count == 0) {
    m_first = m_second = -1;
  } else {
    m_first = std::clamp(first, 0, count - 1);
    m_second = std::clamp(second, 0, count - 1);
  }
  Refresh();
}

// Walks the pairs with i <= j row by row, each type with itself included: for 3 types (0,0),
// (0,1), (0,2), (1,1), (1,2), (2,2), then (0,0) again. A pair chosen as (2,1) counts as (1,2), so
// (2,2) follows it.
void InteractionChooser::ShowNextPair() {
  const int count = static_cast<int>(m_names.size());
  if (count == 0) return;
  int i = std::min(m_first, m_second);
  int j = std::max(m_first, m_second) + 1;
  if (j >= count) {
    ++i;
    j = i;
    if (i >= count) i = j = 0;
  }
  ChoosePair(i, j);
}

void InteractionChooser::Refresh() {
  m_prototypes.clear();
  m_entries.clear();
  m_active = -1;
  if (m_first < 0) return;
  const std::string& name1 = m_names[static_cast<size_t>(m_first)];
  const std::string& name2 = m_names[static_cast<size_t>(m_second)];
  if (m_sim.ApplicableInteractions(name1, name2, m_prototypes) != kOk) return;
  const CInteraction* current = m_sim.InteractionFor(name1, name2);
  // Labels are added in prototype order, so one entry index serves both m_entries and
  // m_prototypes.
  for (const CInteraction* prototype : m_prototypes) {
    std::string label = prototype->Name();
    // Compared by name, since the pair has its own interaction object and not the gallery's
    // prototype.
    if (current != nullptr && std::strcmp(current->Name(), prototype->Name()) == 0) {
      label += "  (currently active)";
      m_active = static_cast<int>(m_entries.size());
    }
    m_entries.push_back(std::move(label));
  }
}

std::string InteractionChooser::Description(int entry) const {
  if (entry < 0) return "(none selected)";
  if (!ValidEntry(entry)) return "no description";
  return m_prototypes[static_cast<size_t>(entry)]->Description();
}

bool InteractionChooser::CanMakeActive(int entry) const {
  return ValidEntry(entry) && entry != m_active;
}

bool InteractionChooser::CanEditDetails(int entry) const {
  return ValidEntry(entry) && entry == m_active &&
         m_prototypes[static_cast<size_t>(entry)]->Traits().hasProperties;
}

void InteractionChooser::MakeActive(int entry) {
  if (!CanMakeActive(entry)) return;
  CObjType* type1 = m_sim.FindType(m_names[static_cast<size_t>(m_first)]);
  CObjType* type2 = m_sim.FindType(m_names[static_cast<size_t>(m_second)]);
  if (type1 == nullptr || type2 == nullptr) {  // deleted by a replayed line meanwhile
    Refresh();
    return;
  }
  // The types are set on a clone, which leaves the shared gallery prototype unbound to this pair.
  std::unique_ptr<CInteraction> clone = m_prototypes[static_cast<size_t>(entry)]->Clone();
  clone->SetTypes(type1, type2);
  if (clone->Traits().hasProperties) {
    clone->EditProperties(true, [this] { Refresh(); });
  } else {
    SubmitFromMenu(m_sim, clone->CommandLine());
    Refresh();
  }
}

void InteractionChooser::EditDetails(int entry) {
  if (!CanEditDetails(entry)) return;
  CInteraction* current = m_sim.InteractionFor(m_names[static_cast<size_t>(m_first)],
                                               m_names[static_cast<size_t>(m_second)]);
  // The entries can be older than the world; if the pair has lost its interaction, only the
  // display is renewed.
  if (current == nullptr) return Refresh();
  current->EditProperties(false, [this] { Refresh(); });
}

void SpecifyInteractions(CSim& sim) {
  // The chooser lives as long as its dialog, which a page closes later.
  ShowSharedLater<InteractionChoices>(sim, std::make_shared<InteractionChooser>(sim));
}

}  // namespace talvex
