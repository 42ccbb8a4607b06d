#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world_kind.h"
#include "model/bound_quantities.h"
#include "model/geometry.h"
#include "model/kind_cast.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "objects/molecule_values.h"

namespace talvex {

class WorldServices;

class CMol;

// A species of hard disc: radius, mass and formation energy shared by its
// molecules, their colours, and the settings used when the user adds
// molecules with the mouse.
class CMolType : public WithWorld<CObjType> {
 public:
  static constexpr int kCategory = kMolecule;

  explicit CMolType(WorldServices* world);

  ParamTable GetParamTable() const override;
  // The type's keyword table, for dialogs that take their limits from it.
  static ParamTable TypeTable();
  // The type dialog; on OK the command that changes the type (or makes a
  // renamed copy).
  void EditTypePropertiesThen(std::function<void()> closed) override;
  void EditNewType(const std::string& name) override;
  void RegisterQuantities() override;
  std::unique_ptr<CSimObject> NewObject() override;
  void RecalcScaling() override;
  // Every molecule as one AND-combined copy of a sprite of the type's disc.
  void DrawObjects(Canvas& canvas) override;
  // A disc of diameter d and outline l (logical units) in a (d + 2)-square
  // image on white, to be combined with AND at its top-left corner.
  static std::unique_ptr<Canvas> MakeSprite(Canvas& canvas, int32_t d, int32_t l, Color fill,
                                            Color line);
  int CreateButtonUp() override;
  // Per-step operations, called by the world in this order (events between
  // the last two).
  double BeginStep() override;
  void UpdateVelocities() override;
  void TakeBackKick(double unusedTime) override;
  void AdvancePositions() override;

  // Makes a molecule at (x, y) nm moving at speed m/s (at most 10000) in
  // direction radians and adds it with id (0: the next id). Null when the
  // object limit refused it.
  CMol* CreateMolecule(double x, double y, double speed, double direction, long id);
  // The same with a thermal speed for temperature K and a random direction.
  CMol* CreateThermalMolecule(double x, double y, double temperature, long id);
  // A reaction product: its id comes from the product id counter.
  CMol* CreateProductMolecule(double x, double y, double speed, double direction);

  // The fillmol command: packs molecules into the rectangle named in rest.
  // Uses [firstId, lastId] when that range is large enough (usedSupplied set);
  // otherwise takes fresh ids and returns them in firstId and lastId.
  Status FillRectangle(std::string_view rest, std::string& msgs, long& firstId, long& lastId,
                       bool& usedSupplied) override;
  // Close-packed centres in the rectangle, rows from the bottom up; at most
  // maxCount of them.
  std::vector<Point> PackPositions(double x1, double y1, double x2, double y2, double radius,
                                   size_t maxCount = SIZE_MAX) const;
  // Asks how the molecules drawn next move ("Draw Molecules").
  bool PrepareCreate() override;
  // The molecule or the close-packed fill that a click or drag would make.
  void DrawCreateFeedback(Canvas& canvas) override;

  double mass = 20.0;            // amu
  double radius = 0.07;          // nm
  double formationEnergy = 0.0;  // kJ/mol
  double lineThickness = 0.2;    // fraction of the radius, 0..1
  uint8_t lineRed = 255, lineGreen = 0, lineBlue = 255;
  uint8_t fillRed = 255, fillGreen = 0, fillBlue = 0;
  // Creation settings of the mouse: speed mode 0 system-thermal, 1 thermal at
  // createTemperature, 2 fixed speed; direction mode 0 random, 1 fixed.
  int speedMode = 0;
  int directionMode = 0;
  double createDirection = 0;  // degrees
  double createSpeed = 0;      // m/s
  double createTemperature = 100;
  long productIdCounter = 1000000000;
  int previewCount = 0;
  int radiusPx = 5, diameterPx = 10, linePx = 1;

  static constexpr double kCreationClearance = 0.001;  // nm

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
  Status GetKeywordValue(KeywordId id, ParamValue& value) const override;

 private:
  BoundQuantities m_quantities;
};

// One hard disc.
class CMol : public WithWorld<CSimObject> {
 public:
  static constexpr int kCategory = kMolecule;

  explicit CMol(CObjType* type) : WithWorld(type) {}

  ParamTable GetParamTable() const override;
  // The keywords of a molecule's line, whose limits its dialogs offer.
  static ParamTable Table();
  // Molecule Properties; on OK the change command.
  void EditProperties() override;
  // Missing positions and velocities are supplied as 0 with a warning; a
  // speed and a direction together give the velocity.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  bool IntersectsRect(double left, double bottom, double right, double top) const override;
  void MoveBy(double dx, double dy) override;
  bool TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const override;
  Tracker NewTracker() const override;

  CMolType* MolType() const { return KindCast<CMolType>(m_type); }
  // Cuts a speed above 10000 m/s to 10000, keeping the stored direction.
  void LimitSpeed();
  // Recomputes speed, cos and sin from vx and vy.
  void UpdateDirection();
  // Moves the molecule to time t within the step (ns) along its velocity and
  // marks its position as being at that time.
  void AdvanceTo(double t) {
    const double tau = atPositionTime ? t - positionTime : t;
    x += tau * vx;
    y += tau * vy;
    positionTime = t;
    atPositionTime = true;
  }

  double x = 0, y = 0;             // nm
  double vx = 0, vy = 0;           // m/s
  double forceX = 0, forceY = 0;   // J/(mol nm), this step
  double pairPotentialEnergy = 0;  // J/mol, this step
  double forceVirial = 0;          // J/mol, this step
  double collisionVirial = 0;      // amu nm m/s, this step
  double direction = 0;            // radians, while a command is read
  double cosine = 1, sine = 0;     // unit vector of the velocity
  double speed = 0;                // m/s

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
};

// Replaces molecules with the molecules of type, in list order.
void CollectMolecules(const CObjType* type, std::vector<CMol*>& molecules);

}  // namespace talvex
