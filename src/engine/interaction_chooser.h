#pragma once

#include <string>
#include <vector>

#include "engine/interaction_choices.h"

namespace talvex {

class CInteraction;
class CSim;

// The working of the Specify Interactions dialog for one world: which pair of
// types is shown, which gallery interactions can act between them, which one
// is active. It changes the world only through interaction lines.
class InteractionChooser : public InteractionChoices {
 public:
  explicit InteractionChooser(CSim& sim);

  const std::vector<std::string>& TypeNames() const override { return m_names; }
  int First() const override { return m_first; }
  int Second() const override { return m_second; }
  void ChoosePair(int first, int second) override;
  void ShowFirstPair() override { ChoosePair(0, 0); }
  void ShowNextPair() override;
  const std::vector<std::string>& Entries() const override { return m_entries; }
  int ActiveIndex() const override { return m_active; }
  std::string Description(int entry) const override;
  bool CanMakeActive(int entry) const override;
  bool CanEditDetails(int entry) const override;
  void MakeActive(int entry) override;
  void EditDetails(int entry) override;

 private:
  // Reads the applicable interactions and the active one again from the world.
  void Refresh();
  bool ValidEntry(int entry) const {
    return entry >= 0 && entry < static_cast<int>(m_prototypes.size());
  }

  CSim& m_sim;
  std::vector<std::string> m_names;
  int m_first = -1, m_second = -1;
  std::vector<CInteraction*> m_prototypes;  // gallery's; not owned
  std::vector<std::string> m_entries;
  int m_active = -1;
};

// Opens Specify Interactions on the world.
void SpecifyInteractions(CSim& sim);

}  // namespace talvex
