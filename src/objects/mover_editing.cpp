// Molecule, Wall and Piston Properties: the dialog's values become one change
// command; the object changes only when the command is accepted.
#include <cmath>

#include "engine/menu_commands.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "engine/world_dialogs.h"
#include "objects/molecule.h"
#include "objects/piston.h"
#include "objects/wall.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

// RandomAngle's result is multiplied by this before it reaches the dialog, whose direction box is
// in degrees.
constexpr double kDegreesPerRadian = 57.29577951471995;

// The shared head of a change command. It ends in a space, so callers append their keywords
// directly: a wall of type "Side" with id 7 gives change wall "Side" id 7, then x1 and the rest.
std::string ChangeLine(const char* kind, const CSimObject& object) {
  return std::string("change ") + kind + " \"" + object.Type()->Name() +
         Format("\" id %ld ", object.Id());
}

// Opens the grid dialog at once and answers the grid as it is afterwards.
std::function<std::pair<bool, double>()> GridSettingsFor(CSim& sim) {
  // Holds sim by reference, so the callback must not be called after that CSim is gone.
  return [&sim] {
    EditGrid(sim);
    return std::pair<bool, double>(sim.GridOn(), sim.Params().gridsize);
  };
}

// The comparison is strict: a difference exactly equal to the tolerance still counts as unmoved.
bool Moved(double before, double after, double tolerance) {
  return std::abs(after - before) > tolerance;
}

}  // namespace

void CMol::EditProperties() {
  // These initialisers are positional, so their order must match the members of MoleculeValues.
  // Speed and direction are not set here; the form derives them from vx and vy when it opens.
  MoleculeValues values{x, y, vx, vy, m_sim->Params().temperature, {}, {}};
  values.randomDirection = [] { return RandomAngle() * kDegreesPerRadian; };
  // The mass is copied out so that the callback does not reach back into the molecule while the
  // dialog is open.
  const double moleculeMass = MolType()->mass;
  values.thermalSpeed = [moleculeMass](double temperature) {
    // The offered speed is capped: a result of 12500 comes back as 10000, a result of 400
    // unchanged.
    return std::min(ThermalSpeed2D(temperature, moleculeMass), 10000.0);
  };
  const std::optional<MoleculeValues> edited = Ask(m_sim->Host(), values);
  if (!edited) return;
  // Only the components are sent, since the form has already turned a typed speed or direction
  // into vx and vy.
  SubmitFromMenu(*m_sim, ChangeLine("mol", *this) + Format("x %g y %g vx %g vy %g", edited->x,
                                                           edited->y, edited->vx, edited->vy));
}

void CWall::EditProperties() {
  WallValues values{x1, y1, x2, y2, m_sim->GridOn(), m_sim->Params().gridsize, {}};
  values.gridSettings = GridSettingsFor(*m_sim);
  const std::optional<WallValues> edited = Ask(m_sim->Host(), values);
  if (!edited) return;
  // With so small a tolerance practically every difference counts, so only an OK with all four
  // coordinates as they were sends no command.
  if (!Moved(x1, edited->x1, 1e-20) && !Moved(y1, edited->y1, 1e-20) &&
      !Moved(x2, edited->x2, 1e-20) && !Moved(y2, edited->y2, 1e-20)) {
    return;
  }
  SubmitFromMenu(*m_sim, ChangeLine("wall", *this) + Format("x1 %g y1 %g x2 %g y2 %g", edited->x1,
                                                            edited->y1, edited->x2, edited->y2));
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
  // Copied to locals because the lookup after the dialog must not read members of a piston that
  // may be gone by then.
  CSim* sim = m_sim;
  const long id = m_id;
  // The type is found by name at each press instead of being held by pointer; if it is gone, the
  // button does nothing.
  values.editType = [sim, name = m_type->Name()] {
    if (CObjType* type = sim->FindType(name, kPiston)) type->EditTypeProperties();
  };
  const std::optional<PistonValues> edited = Ask(m_sim->Host(), values);
  if (!edited) return;
  // The type's dialog may have replaced this piston's world meanwhile: find it again.
  CObjType* type = sim->FindType(values.typeName, kPiston);
  CSimObject* self = type != nullptr ? type->FindObject(id) : nullptr;
  // Compares addresses only, so no member is read until the piston is known to be the same one.
  // Otherwise the edits are dropped.
  if (self != this) return;
  // Smaller differences are ignored: left going from 2 to 2.0005 is no move, 2 to 2.01 is. One
  // value past its tolerance sends all eight.
  const double nm = 0.001, speed = 0.1;
  if (!Moved(xleft, edited->left, nm) && !Moved(ytop, edited->top, nm) &&
      !Moved(xright, edited->right, nm) && !Moved(ybottom, edited->bottom, nm) &&
      !Moved(xlrest, edited->restLeft, nm) && !Moved(ytrest, edited->restTop, nm) &&
      !Moved(vx, edited->vx, speed) && !Moved(vy, edited->vy, speed)) {
    return;
  }
  SubmitFromMenu(
      *m_sim, ChangeLine("piston", *this) +
                  Format("xleft %g ytop %g xright %g ybottom %g xlrest %g ytrest %g vx %g vy %g",
                         edited->left, edited->top, edited->right, edited->bottom, edited->restLeft,
                         edited->restTop, edited->vx, edited->vy));
}

}  // namespace talvex
