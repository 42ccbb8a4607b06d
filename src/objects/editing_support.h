#pragma once

// What the kinds' dialogs, drawing by mouse and trackers share. Every change
// is a command line, so that it is recorded and replays; the object changes
// only when its command is accepted.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ask_then.h"
#include "engine/menu_commands.h"
#include "engine/sim.h"
#include "engine/world_dialog_values.h"
#include "model/obj_type.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {

class CSimObject;

// ---- Types ----------------------------------------------------------------------------

// The dialog of a type that has only its name (a graph's or a slider's):
// the kind word ("graph", "slider") and the name.
struct TypeNameValues {
  std::string kindWord;
  std::string name;
};

// Whether a name may be given to a type: not empty, free of double quotes
// (which would end it early in the command line), and not the name of another
// type of any kind. Tells the person why not.
bool AcceptTypeName(CSim& sim, const std::string& name, const CObjType* self);

// Object > New Type Of: the kind's dialog on a proposed unique name; on OK
// the objtype command.
void NewTypeOf(CSim& sim, int category);

// "objtype KIND " for a new type or a renamed copy, "change objtype KIND "
// for the type itself.
std::string TypeVerb(const char* kindWord, const std::string& name, const CObjType* type);

// The name-only dialog of type (nullptr for a new one); on OK its objtype line.
void EditTypeName(CSim& sim, const char* kindWord, const CObjType* type, const std::string& name);

// The dialog of type (nullptr for a new one) on values; on OK, when the
// values are acceptable, the line commandFor(values, type) writes. closed,
// when given, runs after that, whatever the answer.
template <class Values, class CommandFor, class Acceptable>
void EditAndSubmitType(CSim& sim, const CObjType* type, Values values, CommandFor commandFor,
                       Acceptable acceptable, std::function<void()> closed = {}) {
  values.isNew = type == nullptr;
  // A late answer finds the type again by its name; renamed or deleted
  // meanwhile, the answer is dropped.
  const std::string name = type != nullptr ? type->Name() : std::string();
  const int category = type != nullptr ? type->Category() : -1;
  AskThenAnswer<Values>(sim, std::move(values),
                        [&sim, name, category, commandFor, acceptable,
                         closed = std::move(closed)](const Values* edited) {
                          const CObjType* found = nullptr;
                          const bool gone =
                              category >= 0 && (found = sim.FindType(name, category)) == nullptr;
                          if (edited != nullptr && !gone &&
                              AcceptTypeName(sim, edited->name, found) && acceptable(*edited)) {
                            SubmitFromMenu(sim, commandFor(*edited, found));
                          }
                          if (closed) closed();
                        });
}
template <class Values, class CommandFor>
void EditAndSubmitType(CSim& sim, const CObjType* type, Values values, CommandFor commandFor,
                       std::function<void()> closed = {}) {
  EditAndSubmitType(
      sim, type, std::move(values), commandFor, [](const Values&) { return true; },
      std::move(closed));
}

// ---- Objects drawn and edited -----------------------------------------------------------

// Text typed into a dialog goes between double quotes: quotes typed in it
// are dropped, so they can never end it early.
std::string Quoted(std::string_view text);

// "change KIND "type" id N " for an object's change line.
std::string ChangeLine(const char* kind, const CSimObject& object);

// Whether a value moved by more than tolerance.
bool Moved(double before, double after, double tolerance);

// A drag that has made its object: drawing ends, and a run paused for it goes on.
void EndCreation(CSim& sim);
// Whether the mouse was dragged since the button went down.
bool Dragged(const CSim& sim);
// The dragged rectangle (nm), left < right and bottom < top.
void DraggedRect(const CSim& sim, double& left, double& top, double& right, double& bottom);
// A rectangle that snapping or a tiny drag left without area makes nothing.
bool HasArea(CSim& sim, const std::string& kind, double left, double top, double right,
             double bottom);
// The dragged rectangle when it has an area; otherwise drawing ends, the
// console says why, and false.
bool DraggedArea(CSim& sim, const std::string& kind, double& left, double& top, double& right,
                 double& bottom);

// "Select Numerical Quantity" on the world's quantities, for a dialog's button.
QuantityChooser ChooserFor(CSim& sim);
// Opens the grid dialog at once and answers the grid as it is afterwards.
GridSettingsButton GridSettingsFor(CSim& sim);

// ---- Trackers ---------------------------------------------------------------------------

// The view corners of a rectangle given in nm.
bool RectCorners(const CSim& sim, double xleft, double ytop, double xright, double ybottom,
                 LogicalPoint& corner1, LogicalPoint& corner2);

// The four edges after a drag: a move keeps the size exactly; a corner the
// drag left in its pixel keeps its exact value, one that moved takes the
// tracked value (on the grid when it snaps).
struct Edges {
  double left, top, right, bottom;
};
Edges TrackedEdges(Edges now, double newX1, double newY1, double newX2, double newY2, double oldX1,
                   double oldY1, double oldX2, double oldY2, bool resized);

// "change KIND "type" " and the object's written form as it would be with the
// given edges. The object's own edges are put back at once, so that it changes
// only if the command is accepted.
template <class Object>
std::string ChangeRect(const char* kind, Object& object, double left, double top, double right,
                       double bottom) {
  const double saved[4] = {object.xleft, object.ytop, object.xright, object.ybottom};
  object.xleft = left, object.ytop = top, object.xright = right, object.ybottom = bottom;
  std::string params;
  object.WriteParams(params);
  object.xleft = saved[0], object.ytop = saved[1], object.xright = saved[2],
  object.ybottom = saved[3];
  return Format("change %s \"", kind) + object.Type()->Name() + "\" " + params;
}

// A rectangle object's change after a drag of its tracker.
template <class Object>
void ApplyTrackedEdges(const char* kind, Object& object, double newX1, double newY1, double newX2,
                       double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                       bool resized) {
  const Edges e = TrackedEdges({object.xleft, object.ytop, object.xright, object.ybottom}, newX1,
                               newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2, resized);
  object.Sim()->RunCommand(ChangeRect(kind, object, e.left, e.top, e.right, e.bottom));
}

}  // namespace talvex
