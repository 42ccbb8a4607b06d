#pragma once

#include "engine/world_kind.h"
#include "model/bound_quantities.h"
#include "model/kind_cast.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "objects/wall_values.h"

namespace talvex {

class WorldServices;

// How molecules bounce off walls: elastically like a mirror, or re-emitted
// thermally at the system temperature or at the type's own.
class CWallType : public WithWorld<CObjType> {
 public:
  static constexpr int kCategory = kWall;

  explicit CWallType(WorldServices* world);

  ParamTable GetParamTable() const override;
  // The type's keyword table, for dialogs that take their limits from it.
  static ParamTable TypeTable();
  // The type dialog; on OK the command that changes the type (or makes a
  // renamed copy).
  void EditTypePropertiesThen(std::function<void()> closed) override;
  void EditNewType(const std::string& name) override;
  void DrawObjects(Canvas& canvas) override;
  // The cross, and once dragging the wall to be made, in the type's colour.
  void DrawCreateFeedback(Canvas& canvas) override;
  // The pen walls of this colour and thickness (device pixels) are drawn with.
  static Pen WallPen(Color colour, int thickness) { return Pen{colour, thickness, true}; }
  Status WriteParams(std::string& line) const override;
  void RegisterQuantities() override;
  std::unique_ptr<CSimObject> NewObject() override;
  // Deletes the piston types built on this wall type first.
  void Withdraw() override;
  int CreateButtonUp() override;

  uint8_t lineRed = 0, lineGreen = 0, lineBlue = 255;
  int lineThickness = 2;       // pixels, 1..20
  double temperature = 100.0;  // K, used when ownTemperature is set
  bool ownTemperature = false;
  bool elastic = false;

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;

 private:
  BoundQuantities m_quantities;
};

// A fixed line segment between two end points.
class CWall : public WithWorld<CSimObject> {
 public:
  static constexpr int kCategory = kWall;

  explicit CWall(CObjType* type) : WithWorld(type) {}

  ParamTable GetParamTable() const override;
  // The command's rows, for the dialog's limits.
  static ParamTable Table();
  // Wall Properties; on OK the change command when an end moved.
  void EditProperties() override;
  // Missing end points are supplied as 0 with a warning.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  bool IntersectsRect(double left, double bottom, double right, double top) const override;
  void MoveBy(double dx, double dy) override;
  bool TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const override;
  Tracker NewTracker() const override;
  void ApplyTrackedRect(const Tracker& grabbed, double newX1, double newY1, double newX2,
                        double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                        bool resized) override;

  CWallType* WallType() const { return KindCast<CWallType>(m_type); }
  // Unit vector, normal and length from the end points.
  void UpdateDerived();

  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // nm
  double ux = 1, uy = 1;   // unit vector from end 1 to end 2 (1, 1 for a wall of no length)
  double nx = 1, ny = -1;  // normal (uy, -ux)
  double length = 0;       // nm
};

}  // namespace talvex
