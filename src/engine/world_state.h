#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "script/keyword_ids.h"
#include "script/status.h"

namespace talvex {

class CSim;

// A world's state as the command lines that rebuild it: what a document's
// state section holds, kept in parts so that two states can be compared part
// by part (the settings, each type with its objects, each interaction).
struct WorldState {
  struct Setting {
    KeywordId id;
    std::string line;
    bool operator==(const Setting&) const = default;
  };
  struct Type {
    int category = 0;
    std::string name;
    std::string line;                  // objtype ...
    std::vector<std::string> objects;  // one line per object, in id order
    bool operator==(const Type&) const = default;
  };
  struct Interaction {
    std::string type1, type2;
    std::string line;
    bool operator==(const Interaction&) const = default;
  };

  std::vector<Setting> settings;  // in the order a document writes them
  std::string size;               // sim_size ...
  std::vector<Type> types;        // in the world's order
  std::vector<Interaction> interactions;

  const Setting* FindSetting(KeywordId id) const;
  const Type* FindType(const std::string& name) const;
  const Interaction* FindInteraction(const std::string& type1, const std::string& type2) const;
  bool operator==(const WorldState&) const = default;
};

// The world's state now; status is the OR of the writers' statuses.
WorldState CaptureWorldState(const CSim& sim, Status* status = nullptr);

// Marks the state as a student lesson's: "student_lesson 1" after the
// version, which becomes at least the version that knows the lock.
void LockForStudents(WorldState& state);

// The state section of a document, begin_state to end_state.
void WriteStateSection(std::ostream& out, const WorldState& state);

}  // namespace talvex
