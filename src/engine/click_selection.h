#pragma once

#include <string>
#include <vector>

#include "model/geometry.h"

namespace talvex {

class CSim;

// Selecting objects with the mouse, by submitting the "seln_reset" and
// "select" lines a person's clicks amount to.

// A click at a point (nm). The pick square reaches two logical units around
// it. A sole selected object under the click stays as it is; otherwise the
// selection is reset unless it is being extended (Shift or Ctrl), and every
// object under the click is selected, or only the first when single.
// Returns how many objects the click added.
int ClickSelect(CSim& sim, Point at, bool extend, bool single);

// A rubber band from one corner to the other (nm) adds every object it
// touches that is not selected yet.
void BandSelect(CSim& sim, Point corner1, Point corner2);

// Resolve Multiple Selection: one line per selected object, in selection
// order; changing which lines are chosen changes the selection at once.
class SelectionResolver {
 public:
  explicit SelectionResolver(CSim& sim);

  // "\"type\" id" of each line.
  const std::vector<std::string>& Lines() const { return m_lines; }
  const std::vector<bool>& Chosen() const { return m_chosen; }
  // The person chose these lines now: submits what makes the selection match.
  void Choose(const std::vector<bool>& chosen);
  // "Unselect All".
  void ChooseNone() { Choose(std::vector<bool>(m_lines.size(), false)); }

 private:
  CSim& m_sim;
  std::vector<std::string> m_lines;
  std::vector<bool> m_chosen;
  size_t m_chosenCount = 0;
};

// Opens Resolve Multiple Selection on the world's selection.
void ResolveMultipleSelection(CSim& sim);

}  // namespace talvex
