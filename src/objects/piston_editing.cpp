// A piston type's dialog, drawing a piston and its rest position, a piston's
// Properties and its two trackers (the piston and its rest position).
#include <memory>

#include "engine/ask_then.h"
#include "engine/object_handle.h"
#include "model/kind_cast.h"
#include "objects/editing_support.h"
#include "objects/piston.h"
#include "objects/wall.h"

namespace talvex {
namespace {

// Lists the names in TypeAt order. EditNewType preselects the first one, so this order decides the
// initial wall type of a new piston type.
std::vector<std::string> WallTypeNames(const CSim& sim) {
  std::vector<std::string> names;
  for (int index = 0; index < sim.TypeCount(); ++index) {
    if (sim.TypeAt(index)->Category() == kWall) names.push_back(sim.TypeAt(index)->Name());
  }
  return names;
}

// The initialisers match the fields of PistonTypeValues by position, so a field inserted or moved
// there must be mirrored here; isNew is left out and keeps its default of false. The dialog holds
// a single pressure, taken from springPress or constPress according to the spring flag.
PistonTypeValues ValuesOf(const CPistonType& t, const CSim& sim) {
  return {t.Name(),
          WallTypeNames(sim),
          t.wallType != nullptr ? t.wallType->Name() : std::string(),
          t.horizontal,
          t.mass,
          t.spring,
          t.spring ? t.springPress : t.constPress,
          t.dampConst};
}

// Builds the script line for a new or a changed type. The spring flag picks the keyword for the
// one pressure value: a horizontal type with mass 500, constant pressure 0.1 and damping 0 ends in
// "horizontal mass 500 const_press 0.1 damp_const 0". %g keeps six significant digits.
std::string CommandFor(const PistonTypeValues& v, const CObjType* type) {
  return TypeVerb("piston", v.name, type) + " walltype \"" + v.wallType + "\" " +
         (v.horizontal ? "horizontal " : "vertical ") + Format("mass %g ", v.mass) +
         (v.spring ? "spring_press " : "const_press ") + Format("%g", v.pressure) +
         Format(" damp_const %g", v.damping);
}

// No wall type chosen: nothing to make.
bool HasWallType(const PistonTypeValues& v) { return !v.wallType.empty(); }

}  // namespace

void CPistonType::EditNewType(const std::string& name) {
  PistonTypeValues values;
  values.name = name;
  values.wallTypes = WallTypeNames(*m_sim);
  CSim& sim = *m_sim;
  // Takes its values by copy because it sets the wall type in them. wallTypes must not be empty,
  // since front() is undefined on an empty vector; both callers test for that first.
  const auto editPiston = [&sim](PistonTypeValues piston) {
    piston.wallType = piston.wallTypes.front();
    EditAndSubmitType(sim, nullptr, piston, CommandFor, HasWallType);
  };
  if (!values.wallTypes.empty()) return editPiston(values);
  // A piston slides between walls: a wall type first, then the piston's.
  AskThen<NeedWallsValues>(sim, NeedWallsValues{},
                           [&sim, values, editPiston](const NeedWallsValues&) {
                             // The list captured in values was empty, so it has to be read again
                             // after NewTypeOf. If there is still no wall type, no piston dialog
                             // opens.
                             NewTypeOf(sim, kWall);
                             PistonTypeValues piston = values;
                             piston.wallTypes = WallTypeNames(sim);
                             if (!piston.wallTypes.empty()) editPiston(piston);
                           });
}

// closed must run on both paths: directly here when there is no wall type to choose and so no
// dialog opens, otherwise by being handed on to EditAndSubmitType.
void CPistonType::EditTypePropertiesThen(std::function<void()> closed) {
  PistonTypeValues values = ValuesOf(*this, *m_sim);
  if (values.wallTypes.empty()) {
    m_sim->Host().ShowMessage("No wall types defined; cannot make a new piston type",
                              MessageButtons::Ok);
    // Calling an empty std::function throws, hence the test.
    if (closed) closed();
    return;
  }
  EditAndSubmitType(*m_sim, this, values, CommandFor, HasWallType, std::move(closed));
}

// Clears a second phase left over from an earlier creation; otherwise the first release of the new
// one would be taken as the rest position.
bool CPistonType::PrepareCreate() {
  placingRest = false;
  return true;
}

// Runs once or twice for each piston. The first release after a drag stores the rectangle in the
// drawn edges and asks about the rest position. The answer either submits the piston at once or
// sets placingRest, and then the next release submits it with the stored edges and the clicked
// corner.
int CPistonType::CreateButtonUp() {
  CreationState& creation = m_sim->Creation();
  if (placingRest) {
    // The click places the rest rectangle's top-left corner.
    placingRest = false;
    // creation is a reference, so the rest corner below is read from creation.down after this call
    // and relies on it leaving that point as it was.
    EndCreation(*m_sim);
    SubmitFromMenu(
        *m_sim, "piston " + Quoted(m_name) +
                    Format(" xleft %g ytop %g xright %g ybottom %g xlrest %g ytrest %g", drawnLeft,
                           drawnTop, drawnRight, drawnBottom, creation.down.x, creation.down.y));
    return 0;
  }
  if (!Dragged(*m_sim)) return CObjType::CreateButtonUp();
  // The edges go into members, not locals, because the second release and DrawCreateFeedback need
  // them after this call has returned.
  if (!DraggedArea(*m_sim, "piston", drawnLeft, drawnTop, drawnRight, drawnBottom)) return 0;
  CSim& sim = *m_sim;
  // Cancelled, the piston rests where it was drawn.
  AskThenAnswer<PistonRestValues>(
      sim, PistonRestValues{}, [&sim, name = m_name](const PistonRestValues* answer) {
        // The answer may come after this call has returned, so the type is looked up by name
        // instead of being reached through a captured this. If it has gone, the creation just
        // ends.
        auto* type = KindCast<CPistonType>(sim.FindType(name, kPiston));
        if (type == nullptr) return EndCreation(sim);
        if (answer != nullptr && answer->answer == PistonRestAnswer::DrawRestPosition) {
          type->placingRest = true;
          // Creation is armed again instead of ended, so that the next click reaches
          // CreateButtonUp with placingRest set.
          sim.Creation().state = CreateState::Armed;
          return;
        }
        EndCreation(sim);
        // A null answer and SameAsCurrent both arrive here; drawnLeft and drawnTop are passed
        // twice, the second time as xlrest and ytrest.
        SubmitFromMenu(sim, "piston " + Quoted(name) +
                                Format(" xleft %g ytop %g xright %g ybottom %g xlrest %g ytrest %g",
                                       type->drawnLeft, type->drawnTop, type->drawnRight,
                                       type->drawnBottom, type->drawnLeft, type->drawnTop));
      });
  return 0;
}

void CPiston::EditProperties() {
  PistonValues values;
  values.typeName = m_type->Name();
  values.horizontal = PistonType()->horizontal;
  values.left = xleft, values.top = ytop, values.right = xright, values.bottom = ybottom;
  values.restLeft = xlrest, values.restTop = ytrest;
  values.vx = vx, values.vy = vy;
  values.gridOn = m_sim->GridOn(), values.gridSize = m_sim->Params().gridsize;
  values.gridSettings = GridSettingsFor(*m_sim);
  CSim* sim = m_sim;
  // Holds the type's name and not a pointer to the type or the piston, as either may be gone when
  // the button is used. With no such type, closed is called straight away so that the caller still
  // gets its callback.
  values.editType = [sim, name = m_type->Name()](std::function<void()> closed) {
    if (CObjType* type = sim->FindType(name, kPiston)) return type->EditTypeProperties(closed);
    closed();
  };
  // The type's dialog, opened from this one, may remove this piston.
  AskAbout<CPiston, PistonValues>(*this, values, [](CPiston& piston, const PistonValues& edited) {
    const double nm = 0.001, speed = 0.1;
    // Compares with the piston as it is when the dialog is accepted, not as it was when the dialog
    // opened. If none of the eight values has moved beyond its tolerance no command is sent; if
    // one has, all eight are.
    if (!Moved(piston.xleft, edited.left, nm) && !Moved(piston.ytop, edited.top, nm) &&
        !Moved(piston.xright, edited.right, nm) && !Moved(piston.ybottom, edited.bottom, nm) &&
        !Moved(piston.xlrest, edited.restLeft, nm) && !Moved(piston.ytrest, edited.restTop, nm) &&
        !Moved(piston.vx, edited.vx, speed) && !Moved(piston.vy, edited.vy, speed)) {
      return;
    }
    SubmitFromMenu(
        *piston.Sim(),
        ChangeLine("piston", piston) +
            Format("xleft %g ytop %g xright %g ybottom %g xlrest %g ytrest %g vx %g vy %g",
                   edited.left, edited.top, edited.right, edited.bottom, edited.restLeft,
                   edited.restTop, edited.vx, edited.vy));
  });
}

void CPiston::ShowTracker() {
  CSimObject::ShowTracker();
  // An existing rest tracker is kept, so showing the trackers twice does not throw away a drag in
  // progress.
  if (!m_restTracker) m_restTracker = std::make_unique<Tracker>();
}

void CPiston::HideTracker() {
  CSimObject::HideTracker();
  m_restTracker.reset();
}

// The piston keeps ownership: the pointer to the rest tracker is valid only until HideTracker
// resets it.
std::vector<Tracker*> CPiston::Trackers() {
  std::vector<Tracker*> trackers = CSimObject::Trackers();
  if (m_restTracker) trackers.push_back(m_restTracker.get());
  return trackers;
}

void CPiston::PlaceTrackers(const Canvas& view) {
  const ViewMapping& mapping = m_sim->Mapping();
  const auto place = [&](Tracker* tracker, double left, double top) {
    // A tracker being dragged follows the mouse; placing it here would pull it back to the stored
    // position.
    if (tracker == nullptr || tracker->Dragging()) return;
    const LogicalPoint a = view.ToDevice(mapping.ToView(left, top));
    // Both rectangles take the piston's width and height, and y grows upwards: left 1, top 2,
    // width 3 and height 1 give the corners (1, 2) and (4, 1).
    const LogicalPoint b = view.ToDevice(mapping.ToView(left + width, top - height));
    tracker->Place({a.x, a.y, b.x, b.y});
  };
  place(m_tracker.get(), xleft, ytop);
  place(m_restTracker.get(), xlrest, ytrest);
}

namespace {

// The line that puts a piston and its rest where a drag left them.
void SubmitRect(CPiston& piston, double left, double top, double restLeft, double restTop,
                double newWidth, double newHeight) {
  // ChangeRect has no arguments for the rest position, so it is put into the piston while the line
  // is built. It is restored before RunCommand, which leaves the actual change to the command
  // alone.
  const double savedRest[2] = {piston.xlrest, piston.ytrest};
  piston.xlrest = restLeft, piston.ytrest = restTop;
  const std::string command =
      ChangeRect("piston", piston, left, top, left + newWidth, top - newHeight);
  piston.xlrest = savedRest[0], piston.ytrest = savedRest[1];
  piston.Sim()->RunCommand(command);
}

}  // namespace

// A resize is submitted at once, while a move first asks whether the other rectangle should go
// along.
void CPiston::ApplyTrackedRect(const Tracker& grabbed, double newX1, double newY1, double newX2,
                               double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                               bool resized) {
  // Trackers are told apart by address; one that is not the rest tracker counts as the piston's
  // own.
  const bool restGrabbed = &grabbed == m_restTracker.get();
  const double dx = newX1 - oldX1, dy = newY1 - oldY1;
  if (resized) {
    // The two rectangles share one size; only the grabbed one moves (the
    // piston's rest follows the piston, as when it is moved).
    double left = xleft, top = ytop, restLeft = xlrest, restTop = ytrest;
    const Edges grabbedNow = restGrabbed ? Edges{xlrest, ytrest, xlrest + width, ytrest - height}
                                         : Edges{xleft, ytop, xright, ybottom};
    const Edges e =
        TrackedEdges(grabbedNow, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2, true);
    if (restGrabbed) {
      restLeft = e.left, restTop = e.top;
    } else {
      // The rest shifts by as much as the piston's top-left corner: with xleft going from 0 to
      // 0.5, a rest at 2 goes to 2.5. The differences use the member xleft, not the local left,
      // which has already been overwritten. Dragging just the right or bottom edge leaves the rest
      // in place.
      left = e.left, top = e.top, restLeft += e.left - xleft, restTop += e.top - ytop;
    }
    SubmitRect(*this, left, top, restLeft, restTop, e.right - e.left, e.top - e.bottom);
    return;
  }
  // Answered later in a page: the piston is found again, and the move is
  // dropped if it has gone meanwhile.
  CSim& sim = *m_sim;
  sim.Host().AskMessage(
      restGrabbed ? "You moved the rest position rectangle of this piston; do you want to move "
                    "the actual piston position along with it?"
                  : "You moved the position of this piston; do you want to move its resting "
                    "position along with it?",
      MessageButtons::YesNoCancel,
      [&sim, handle = ObjectHandle(this), restGrabbed, dx, dy](MessageAnswer answer) {
        CSimObject* found = handle.Resolve(sim);
        if (answer == MessageAnswer::Cancel || found == nullptr) return;
        CPiston& piston = *KindCast<CPiston>(found);
        double left = piston.xleft, top = piston.ytop;
        double restLeft = piston.xlrest, restTop = piston.ytrest;
        // Yes moves both rectangles, No only the grabbed one. With dx 0.5, the rest grabbed and
        // the answer No, restLeft grows by 0.5 and left stays. The offsets are added to the
        // positions at the time of the answer, so motion in the meantime is kept.
        const bool both = answer == MessageAnswer::Yes;
        if (both || !restGrabbed) left += dx, top += dy;
        if (both || restGrabbed) restLeft += dx, restTop += dy;
        SubmitRect(piston, left, top, restLeft, restTop, piston.width, piston.height);
      });
}

}  // namespace talvex
