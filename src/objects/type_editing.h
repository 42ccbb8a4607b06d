#pragma once

#include <string>

namespace talvex {

class CObjType;
class CSim;

// The dialog of a type that has only its name (a graph's or a slider's):
// the kind word ("graph", "slider") and the name.
struct TypeNameValues {
  std::string kindWord;
  std::string name;
};

// Making and editing types through their dialogs. Every change is a command
// line, so that it is recorded and replays.

// Whether a name may be given to a type: not empty, free of double quotes
// (which would end it early in the command line), and not the name of another
// type of any kind. Tells the person why not.
bool AcceptTypeName(CSim& sim, const std::string& name, const CObjType* self);

// Object > New Type Of: the kind's dialog on a proposed unique name; on OK
// the objtype command. A piston type needs a wall type first.
void NewTypeOf(CSim& sim, int category);

}  // namespace talvex
