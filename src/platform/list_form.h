#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

// A dialog that is a list to choose lines from (the quantity chooser, Resolve
// Multiple Selection, the type deletion lists), described once for every
// front end. A list either returns its choice at OK, or acts as the person
// goes and has only Close.
class ListModel {
 public:
  virtual ~ListModel() = default;
  virtual std::string Title() const = 0;
  virtual std::string Intro() const = 0;
  virtual std::string_view HelpTopic() const = 0;  // empty: no Help button
  virtual std::string_view Name() const = 0;       // the list's name for tests and the page
  // Column headings; a list of plain lines has none.
  virtual std::vector<std::string> Columns() const = 0;
  // The lines, each a cell per column (one cell for plain lines); they may
  // change after an action.
  virtual std::vector<std::vector<std::string>> Rows() const = 0;
  virtual bool Multiple() const = 0;
  // Which lines are chosen; the model is told of each change.
  virtual std::vector<bool> Chosen() const = 0;
  virtual void Choose(std::vector<bool> chosen) = 0;
  // True for OK and Cancel; false for a list that acts at once, with Close.
  virtual bool Returns() const = 0;
  // The buttons beside Close: their words, whether they may be pressed now,
  // and what they do.
  virtual std::vector<std::string> Actions() const = 0;
  virtual bool ActionEnabled(size_t action) const = 0;
  virtual void Act(size_t action) = 0;
  // What a double-click on a line does: OK in a list that returns its
  // choice; in one that acts, this action (none when nothing).
  virtual std::optional<size_t> DoubleClickAction() const = 0;
  // A check box under the list; empty words for none.
  virtual std::string OptionLabel() const = 0;
  virtual bool Option() const = 0;
  virtual void SetOption(bool on) = 0;
};

}  // namespace talvex
