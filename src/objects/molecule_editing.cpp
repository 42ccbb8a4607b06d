// A molecule type's dialog, a molecule's Properties and its tracker (a square
// that only moves).
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ask_then.h"
#include "engine/random.h"
#include "objects/editing_support.h"
#include "objects/molecule.h"

namespace talvex {
namespace {

constexpr double kDegreesPerRadian = 57.29577951471995;

// The previews: a molecule at the view's scale, a monitor as the view draws it.
void AddPreview(MoleculeTypeValues& values, const CSim& sim) {
  // The scale is captured by value, so the preview keeps the scale of the moment the dialog was
  // prepared and holds no reference to the simulation.
  const double scale = sim.Mapping().Scale();
  values.drawPreview = [scale](Canvas& canvas, LogicalPoint a, LogicalPoint b,
                               const MoleculeTypeValues& v) {
    // The cap is applied before the cast, which bounds the sprite to a diameter of 4000 however
    // large a radius is typed. At scale 150 a radius of 0.07 gives 10.5, cut to 10, so d is 20 and
    // a line thickness of 0.2 gives l = 2.
    const auto radius = static_cast<int32_t>(std::min(2000.0, std::trunc(scale * v.radius)));
    const int32_t d = 2 * radius, l = static_cast<int32_t>(radius * v.lineThickness);
    const std::unique_ptr<Canvas> sprite = CMolType::MakeSprite(canvas, d, l, v.fill, v.line);
    canvas.Blit(*sprite, {(a.x + b.x) / 2 - radius, (a.y + b.y) / 2 + radius}, RasterMode::And);
  };
}

// The initialiser is positional, so its order must follow the fields of MoleculeTypeValues. The
// empty last entry is the preview function, which AddPreview fills in.
MoleculeTypeValues ValuesOf(const CMolType& t) {
  MoleculeTypeValues values{t.Name(),
                            t.mass,
                            t.radius,
                            t.formationEnergy,
                            t.lineThickness,
                            {t.fillRed, t.fillGreen, t.fillBlue},
                            {t.lineRed, t.lineGreen, t.lineBlue},
                            {}};
  AddPreview(values, *t.Sim());
  return values;
}

// Edits reach the type as command text, not by direct assignment. %g writes six significant
// digits, so a radius of 0.07123456 is sent as 0.0712346.
std::string CommandFor(const MoleculeTypeValues& v, const CObjType* type) {
  return TypeVerb("mol", v.name, type) +
         Format(
             " mass %g radius %g form_energy %g linethick %g fillred %d fillgreen %d fillblue "
             "%d linered %d linegreen %d lineblue %d",
             v.mass, v.radius, v.formationEnergy, v.lineThickness, v.fill.r, v.fill.g, v.fill.b,
             v.line.r, v.line.g, v.line.b);
}

}  // namespace

// The dialog starts from the defaults of MoleculeTypeValues, not from this type's values. The null
// type tells EditAndSubmitType and CommandFor that there is no existing type to change.
void CMolType::EditNewType(const std::string& name) {
  MoleculeTypeValues values;
  values.name = name;
  AddPreview(values, *m_sim);
  EditAndSubmitType(*m_sim, nullptr, values, CommandFor);
}

void CMolType::EditTypePropertiesThen(std::function<void()> closed) {
  EditAndSubmitType(*m_sim, this, ValuesOf(*this), CommandFor, std::move(closed));
}

void CMol::EditProperties() {
  MoleculeValues values{x, y, vx, vy, m_sim->Params().temperature, {}, {}};
  values.randomDirection = [] { return RandomAngle() * kDegreesPerRadian; };
  // The mass is copied out so that the thermal speed callback does not need the molecule while the
  // dialog is open.
  const double moleculeMass = MolType()->mass;
  values.thermalSpeed = [moleculeMass](double temperature) {
    // The cap is the same 10000 m/s that LimitSpeed applies to a molecule.
    return std::min(ThermalSpeed2D(temperature, moleculeMass), 10000.0);
  };
  // Only position and velocity components go into the command; the form's speed and direction
  // fields are not sent. The molecule arrives as an argument, so the callback captures nothing.
  AskAbout<CMol, MoleculeValues>(*this, values, [](CMol& mol, const MoleculeValues& edited) {
    SubmitFromMenu(*mol.Sim(), ChangeLine("mol", mol) + Format("x %g y %g vx %g vy %g", edited.x,
                                                               edited.y, edited.vx, edited.vy));
  });
}

Tracker CMol::NewTracker() const { return Tracker{TrackerHandles::Corners, false}; }

bool CMol::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  const CMolType* type = MolType();
  const LogicalPoint centre = m_sim->Mapping().ToView(x, y);
  corner1 = {centre.x - type->radiusPx, centre.y + type->radiusPx};
  // The second corner is the bottom right, measured from the first with diameterPx, so the square
  // has the size of the drawn disc.
  corner2 = {corner1.x + type->diameterPx, corner1.y - type->diameterPx};
  return true;
}

}  // namespace talvex
