#pragma once

#include "engine/world_kind.h"
#include "model/bound_quantities.h"
#include "model/kind_cast.h"
#include "model/obj_type.h"
#include "model/quantity.h"
#include "model/sim_object.h"
#include "objects/piston_values.h"

namespace talvex {

class WorldServices;

class CWallType;

// The mechanics shared by a kind of piston: the wall type of its edges, its
// mass and damping, the direction it may move in, and what drives it.
class CPistonType : public WithWorld<CObjType> {
 public:
  static constexpr int kCategory = kPiston;

  explicit CPistonType(WorldServices* world);

  ParamTable GetParamTable() const override;
  // The type's keyword table, for dialogs that take their limits from it.
  static ParamTable TypeTable();
  // Drawing a piston: its rectangle, then (if asked for) its rest position.
  bool PrepareCreate() override;
  int CreateButtonUp() override;
  void DrawCreateFeedback(Canvas& canvas) override;
  // The type dialog; on OK the command that changes the type (or makes a
  // renamed copy).
  void EditTypePropertiesThen(std::function<void()> closed) override;
  void EditNewType(const std::string& name) override;
  // The current rectangle hatched in the wall type's colour, the rest
  // rectangle dotted.
  void DrawObjects(Canvas& canvas) override;
  Status WriteParams(std::string& line) const override;
  // Reads the line; then takes any velocity across the allowed direction away.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  void RegisterQuantities() override;
  std::unique_ptr<CSimObject> NewObject() override;
  // A piston's edges behave as walls of its wall type: without one it could
  // neither be drawn nor collide, so a new type without one is refused.
  bool ValidateNew(std::string& msgs) override;
  double BeginStep() override;
  // Pressure or spring, then damping, along the allowed direction.
  void UpdateVelocities() override;
  void TakeBackKick(double unusedTime) override;
  void AdvancePositions() override;

  // Drawing with the mouse: the rectangle drawn first, waiting for its rest
  // position to be clicked.
  bool placingRest = false;
  double drawnLeft = 0, drawnTop = 0, drawnRight = 0, drawnBottom = 0;
  CWallType* wallType = nullptr;  // not owned; deleting it deletes this type first
  bool horizontal = false;        // moves along x; otherwise along y
  bool spring = false;            // spring mode; otherwise constant pressure
  double constPress = 0.1;        // N/m, pushes towards smaller coordinates
  double springPress = 0;         // N/m per nm of displacement
  double mass = 100;              // amu
  double dampConst = 500;         // 1/ns

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
  Status GetKeywordValue(KeywordId id, ParamValue& value) const override;

 private:
  BoundQuantities m_quantities;
};

// A movable axis-aligned block whose edges act as walls.
class CPiston : public WithWorld<CSimObject> {
 public:
  static constexpr int kCategory = kPiston;

  explicit CPiston(CObjType* type) : WithWorld(type) {}

  ParamTable GetParamTable() const override;
  // The command's rows, for the dialog's limits.
  static ParamTable Table();
  // Piston Properties; on OK the change command when something moved.
  void EditProperties() override;
  // Missing corners are supplied from the others with a warning.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  void RegisterQuantities() override;
  bool IntersectsRect(double left, double bottom, double right, double top) const override;
  void MoveBy(double dx, double dy) override;
  bool HasArea() const override { return true; }
  void ShowTracker() override;
  void HideTracker() override;
  void PlaceTrackers(const Canvas& view) override;
  std::vector<Tracker*> Trackers() override;
  void ApplyTrackedRect(const Tracker& grabbed, double newX1, double newY1, double newX2,
                        double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                        bool resized) override;

  CPistonType* PistonType() const { return KindCast<CPistonType>(m_type); }
  void UpdateDisplacement() { xdispl = xleft - xlrest, ydispl = ytop - ytrest; }
  // Moves the piston to time t within the step (ns) and marks it as there.
  void AdvanceTo(double t);
  // Holds the velocity along the allowed direction to +-9000 m/s; none across it.
  void ClampVelocity();

  double xleft = 0, ytop = 1, xright = 1, ybottom = 0;  // nm
  double xlrest = 0, ytrest = 1;                        // rest position of the top-left corner
  double xdispl = 0, ydispl = 0;                        // displacement from rest
  double vx = 0, vy = 0;                                // m/s
  double width = 1, height = 1;
  double stepForce = 0;  // the push of this step's kick, N/m times nm of edge

 private:
  Quantity m_quantities[8];
  // The tracker on the rest position, shown with the piston's own.
  std::unique_ptr<Tracker> m_restTracker;
};

}  // namespace talvex
