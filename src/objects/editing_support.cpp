/*
 * Turns dialog answers and mouse drags into what the world understands: checked names and command
 * text, ordered rectangles and new edge values. The helpers keep no state and work through the
 * CSim they are given; several capture it by reference in callbacks, so it must outlive them.
 * DraggedArea chains DraggedRect and HasArea, and ends the creation itself when the area is empty.
 */
#include "objects/editing_support.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/kind_catalog.h"
#include "engine/world_dialogs.h"
#include "model/sim_object.h"

namespace talvex {

// ---- Types ----------------------------------------------------------------------------

bool AcceptTypeName(CSim& sim, const std::string& name, const CObjType* self) {
  // A match with self is no clash, so a type may keep its own name; with a null self every
  // existing name is refused.
  const char* problem = nullptr;
  if (name.empty()) {
    problem = "A type needs a name.";
  } else if (name.find('"') != std::string::npos) {
    problem = "A type name must not contain double quotes.";
  } else if (const CObjType* other = sim.FindType(name); other != nullptr && other != self) {
    sim.Host().ShowMessage(
        "There is already a type called \"" + name + "\"; please choose another name.",
        MessageButtons::Ok);
    return false;
  }
  if (problem == nullptr) return true;
  sim.Host().ShowMessage(problem, MessageButtons::Ok);
  return false;
}

void NewTypeOf(CSim& sim, int category) {
  // This also keeps the kKinds lookup below within bounds.
  if (category < 0 || category >= kCategoryCount) return;
  // The kind's own dialog, asked of a scratch type that the world never holds.
  const std::unique_ptr<CObjType> scratch = InstalledKindCatalog().makeType(&sim, category);
  if (scratch) scratch->EditNewType(sim.MakeUniqueTypeName(kKinds[category].nameBase));
}

// The change form needs a type that already bears exactly this name. A null type or a different
// name gives the plain form, such as objtype wall name "A".
std::string TypeVerb(const char* kindWord, const std::string& name, const CObjType* type) {
  const bool change = type != nullptr && type->Name() == name;
  return std::string(change ? "change objtype " : "objtype ") + kindWord + " name \"" + name + "\"";
}

// The callback keeps the type's name and category instead of its pointer and looks the type up
// again, so a type that has gone meanwhile ends the edit quietly. kindWord is held as a bare
// pointer, so its text must live as long as the callback.
void EditTypeName(CSim& sim, const char* kindWord, const CObjType* type, const std::string& name) {
  const std::string typeName = type != nullptr ? type->Name() : std::string();
  const int category = type != nullptr ? type->Category() : -1;
  AskThen<TypeNameValues>(
      sim, TypeNameValues{kindWord, name},
      [&sim, kindWord, typeName, category](const TypeNameValues& edited) {
        const CObjType* found = nullptr;
        if (category >= 0 && (found = sim.FindType(typeName, category)) == nullptr) return;
        if (!AcceptTypeName(sim, edited.name, found)) return;
        if (found != nullptr && edited.name == found->Name()) return;  // nothing else to change
        SubmitFromMenu(sim, std::string("objtype ") + kindWord + " name \"" + edited.name + "\"");
      });
}

// ---- Objects drawn and edited -----------------------------------------------------------

std::string Quoted(std::string_view text) {
  // Inner quotes are dropped, not escaped, since one would end the quoted text early: a"b becomes
  // "ab".
  std::string quoted = "\"";
  for (const char c : text) {
    if (c != '"') quoted += c;
  }
  return quoted + "\"";
}

std::string ChangeLine(const char* kind, const CSimObject& object) {
  return std::string("change ") + kind + " \"" + object.Type()->Name() +
         Format("\" id %ld ", object.Id());
}

bool Moved(double before, double after, double tolerance) {
  return std::abs(after - before) > tolerance;
}

void EndCreation(CSim& sim) {
  sim.Creation().Disarm();
  // Only a paused world is set running; any other run state is left as it is.
  if (sim.GetRunState() == RunState::Paused) sim.SetRunState(RunState::Running);
}

bool Dragged(const CSim& sim) {
  const CreateState state = sim.Creation().state;
  return state == CreateState::Dragging || state == CreateState::Released;
}

void DraggedRect(const CSim& sim, double& left, double& top, double& right, double& bottom) {
  // The drag may go in any direction: from (3, 1) to (1, 2) gives left 1, right 3, bottom 1 and
  // top 2.
  const Point a = sim.Creation().down, b = sim.Creation().current;
  left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
}

bool HasArea(CSim& sim, const std::string& kind, double left, double top, double right,
             double bottom) {
  // The comparisons are strict, so a click without movement, or a drag along one axis, counts as
  // empty.
  if (right > left && top > bottom) return true;
  sim.History().AddEntry("A " + kind + " needs some width and height: nothing was made.",
                         HistoryKind::Message);
  sim.Host().RequestRedraw();
  return false;
}

bool DraggedArea(CSim& sim, const std::string& kind, double& left, double& top, double& right,
                 double& bottom) {
  // The edges are filled in even when the result is false; by then the user has been told and the
  // creation is over.
  DraggedRect(sim, left, top, right, bottom);
  if (HasArea(sim, kind, left, top, right, bottom)) return true;
  EndCreation(sim);
  return false;
}

QuantityChooser ChooserFor(CSim& sim) {
  return [&sim](int mask, const std::string& current,
                std::function<void(const QuantityInfo&)> chosen) {
    ChooseQuantity(sim, mask, current, std::move(chosen));
  };
}

GridSettingsButton GridSettingsFor(CSim& sim) {
  return [&sim](std::function<void(bool, double)> shown) {
    // The grid values are read when EditGrid calls back, so shown receives the state at that
    // moment, not the one when the button was pressed.
    EditGrid(sim, [&sim, shown = std::move(shown)] { shown(sim.GridOn(), sim.Params().gridsize); });
  };
}

// ---- Trackers ---------------------------------------------------------------------------

bool RectCorners(const CSim& sim, double xleft, double ytop, double xright, double ybottom,
                 LogicalPoint& corner1, LogicalPoint& corner2) {
  // corner1 is the top-left and corner2 the bottom-right, in logical units with y upwards.
  corner1 = sim.Mapping().ToView(xleft, ytop);
  corner2 = sim.Mapping().ToView(xright, ybottom);
  return true;
}

namespace {

// The exact comparison is deliberate: an edge the tracker did not move keeps its precise world
// value instead of one rounded to the view. Old and new must therefore come from the same
// conversion.
double Tracked(double now, double newValue, double oldValue) {
  return newValue == oldValue ? now : newValue;
}

}  // namespace

Edges TrackedEdges(Edges now, double newX1, double newY1, double newX2, double newY2, double oldX1,
                   double oldY1, double oldX2, double oldY2, bool resized) {
  // A move applies the first corner's shift to all four edges, so rounding in the second corner
  // cannot alter the size. With now.left 1.003 and x1 going from 1.0 to 1.2, left becomes 1.203; a
  // resize would make it 1.2.
  if (!resized) {
    const double dx = newX1 - oldX1, dy = newY1 - oldY1;
    return {now.left + dx, now.top + dy, now.right + dx, now.bottom + dy};
  }
  return {Tracked(now.left, newX1, oldX1), Tracked(now.top, newY1, oldY1),
          Tracked(now.right, newX2, oldX2), Tracked(now.bottom, newY2, oldY2)};
}

}  // namespace talvex
