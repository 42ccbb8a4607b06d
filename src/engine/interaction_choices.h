#pragma once

#include <string>
#include <vector>

namespace talvex {

// What the Specify Interactions dialog shows and does. The engine keeps the
// state; the dialog shows it again after every call that changes it.
class InteractionChoices {
 public:
  virtual ~InteractionChoices() = default;
  // The types that interact, in type-list order, for both drop-down lists.
  virtual const std::vector<std::string>& TypeNames() const = 0;
  virtual int First() const = 0;
  virtual int Second() const = 0;
  virtual void ChoosePair(int first, int second) = 0;
  virtual void ShowFirstPair() = 0;
  // The next unordered pair, after the last the first again.
  virtual void ShowNextPair() = 0;
  // The interactions that can act between the pair, the active one marked.
  virtual const std::vector<std::string>& Entries() const = 0;
  virtual int ActiveIndex() const = 0;
  // The description of an entry (-1: none chosen).
  virtual std::string Description(int entry) const = 0;
  virtual bool CanMakeActive(int entry) const = 0;
  virtual bool CanEditDetails(int entry) const = 0;
  // Puts the chosen interaction in place for the pair (after its own dialog,
  // when it has one), or edits the details of the active one.
  virtual void MakeActive(int entry) = 0;
  virtual void EditDetails(int entry) = 0;
};

}  // namespace talvex
