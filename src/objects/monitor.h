#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/world_kind.h"
#include "model/geometry.h"
#include "model/kind_cast.h"
#include "model/obj_type.h"
#include "model/quantity.h"
#include "model/sim_object.h"
#include "objects/monitor_values.h"

namespace talvex {

class WorldServices;

class CMol;
class CMolType;
struct MonMolPair;

// What a monitor measures of one molecule type, and how it controls it.
// Owned by the monitor; its quantities leave the registry with it.
struct MonitorMolRecord {
  MonitorMolRecord() = default;
  // Pairs still in the inside list forget the record.
  ~MonitorMolRecord() { ClearInside(); }
  MonitorMolRecord(const MonitorMolRecord&) = delete;
  MonitorMolRecord& operator=(const MonitorMolRecord&) = delete;

  // Registers the 19 quantities under prefix (type name:id:) in sim.
  void RegisterQuantities(CSim* sim, const std::string& prefix);
  // Smoothing of the per-type values: raw values copied when reset, else a
  // first-order step of weight e towards them.
  void Smooth(bool reset, double e);

  CMolType* moltype = nullptr;  // not owned
  long nextCreatedId = 0;
  int count = 0;
  int exitsTop = 0, exitsBottom = 0, exitsLeft = 0, exitsRight = 0;
  double number = 0, exitsTopValue = 0, exitsBottomValue = 0, exitsLeftValue = 0,
         exitsRightValue = 0, temperature = 0, temperatureS = 0, avgKe = 0, avgKeS = 0, avgPe = 0,
         avgPeS = 0, totalEnergy = 0, totalEnergyS = 0, partialP = 0, partialPS = 0, numDensity = 0,
         numDensityS = 0;
  bool fixTemperature = false;
  double fixt = 100;  // K
  bool fixDensity = false;
  double fixdens = 10;  // per nm^2
  double densityDeficit = 0;
  // The molecules of this type inside the monitor (kept by mon_mol_default).
  MonMolPair* insideHead = nullptr;
  MonMolPair* insideTail = nullptr;
  void AppendInside(MonMolPair* pair);
  void RemoveInside(MonMolPair* pair);
  // Empties the inside list, clearing each pair's inside flag.
  void ClearInside();

 private:
  Quantity m_quantities[19];
};

// A kind of monitor: its appearance and its control kind; measures exactly the
// molecule types whose interaction with it is not null.
class CMonitorType : public WithWorld<CObjType> {
 public:
  static constexpr int kCategory = kMonitor;

  explicit CMonitorType(WorldServices* world);

  ParamTable GetParamTable() const override;
  // The type's keyword table, for dialogs that take their limits from it.
  static ParamTable TypeTable();
  // A dragged rectangle becomes a monitor.
  int CreateButtonUp() override;
  // The type dialog; on OK the command that changes the type (or makes a
  // renamed copy).
  void EditTypePropertiesThen(std::function<void()> closed) override;
  void EditNewType(const std::string& name) override;
  // The patterned border (moving while the monitor acts), hatch and label.
  void DrawObjects(Canvas& canvas) override;
  // The cross, and once dragging the monitor's rectangle in red.
  void DrawCreateFeedback(Canvas& canvas) override;
  // The 8x8 border pattern of animation phase 0..7, one byte per row.
  static std::array<uint8_t, 8> BorderPattern(int phase);
  // One monitor as the view shows it: the patterned border (phase 0..7), the
  // hatch, and the label when one is given. Answers the label's extent.
  static LogicalSize DrawMonitor(Canvas& canvas, LogicalPoint corner1, LogicalPoint corner2,
                                 Color colour, int lineThickness, bool hatched,
                                 const std::string& labelText, int phase);
  Status WriteParams(std::string& line) const override;
  // Reads the line (no control kind unless one is given), then follows the world.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  std::unique_ptr<CSimObject> NewObject() override;
  void SyncWithWorld() override;
  // The per-step measurement, smoothing and control of every monitor, over a
  // step of stepTime ns.
  void MeasureStep(double stepTime);
  // The pair energies and virials of the molecules where they stand, for
  // monitors of a world at rest: the same sums a step makes, without a step.
  void MeasurePairsAtRest();
  bool FollowsSteps() const override { return true; }
  // A step a reaction ended early is measured over the time it advanced; one
  // that advanced nothing has nothing to measure.
  void EndOfStep(double /*elapsedTime*/, double stepTime) override {
    if (stepTime > 0) MeasureStep(stepTime);
  }
  void ForgetObject(const CSimObject* object) override;
  // A recorded monitor carries its uid, so that a replay keeps its fixer's ids.
  void CompleteRecordedCommand(const CSimObject& monitor, std::string& command) const override;

  MonitorKind kind = MonitorKind::None;
  int hatch = 0;
  int label = 1;
  int lineThickness = 2;  // pixels
  uint8_t red = 255, green = 0, blue = 0;
  // The molecule types measured, in world type order (not owned).
  std::vector<CMolType*> referenced;

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;

 private:
  bool m_kindGivenOnLine = false;
};

// A rectangular box that measures and controls the molecules inside it.
class CMonitor : public WithWorld<CSimObject> {
 public:
  static constexpr int kCategory = kMonitor;

  explicit CMonitor(CObjType* type);

  ParamTable GetParamTable() const override;
  // The control settings; on OK the change command.
  void EditProperties() override;
  Status WriteParams(std::string& line) const override;
  // Reads the line; corners are put in order, and a change that leaves no
  // area is refused with the monitor kept where it was.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  void RegisterQuantities() override;
  bool IntersectsRect(double left, double bottom, double right, double top) const override;
  void MoveBy(double dx, double dy) override;
  bool TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const override;
  bool HasArea() const override { return true; }
  void ApplyTrackedRect(const Tracker& grabbed, double newX1, double newY1, double newX2,
                        double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                        bool resized) override;

  CMonitorType* MonitorType() const { return KindCast<CMonitorType>(m_type); }

  // The measurement, smoothing and control of one step (after its events).
  void Measure(double stepTime);
  // Measures the world as it stands while it is not stepping: counts by
  // position, temperatures, energies and densities of the molecules inside.
  // Nothing is controlled. Pressures need a step's collisions, so they keep
  // the last step's values (the kinetic part until the first step), and the
  // smoothed values keep theirs unless smoothing restarts.
  void MeasureAtRest();
  // Puts a molecule in the queue of those destroyed at the end of the step.
  void QueueForDestruction(CMol* molecule);
  // Forgets a molecule that is being destroyed: its queue entries and its
  // places in the inside lists.
  void ForgetMolecule(const CSimObject* molecule);
  // Sets the velocities of the molecules inside of one record to temperature K.
  void Rescale(MonitorMolRecord& record, double temperature);
  // Where a molecule made by the density fixer goes (nm): a free place found
  // in a few random tries, or none.
  std::optional<Point> PlaceNewMolecule(const MonitorMolRecord& record) const;
  // "type name:id:", the prefix of its quantity names.
  std::string QuantityPrefix() const;

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;

 private:
  void FixDensity(MonitorMolRecord& record);
  void Heat(double stepTime);
  void DestroyQueued();
  void SmoothTotals(bool reset, double e);
  // One record per measured molecule type, made when the monitor is first read.
  void CreateRecords();
  // A uid for a monitor read without one, in 1..2000; 0 when every one is held.
  long FreeMonitorUid() const;
  // fixt/nofixt or fixdens/nofixdens: switches a control of the selected
  // record and sets its target; a warning when no moltype came before.
  Status SetRecordControl(bool MonitorMolRecord::*switchedOn, double MonitorMolRecord::*setting,
                          bool on, double value, const char* noRecord, std::string& msgs);
  // The moltype keyword: the record that fixt, fixdens and their opposites set.
  Status SelectRecord(const std::string& moltypeName, std::string& msgs);

  MonitorMolRecord* m_currentRecord = nullptr;  // while a line is read

 public:
  static constexpr long kMaxMonitorUid = 2000;  // the range of the mon_uid keyword
  long monUid = 0;
  double xleft = 0, xright = 0, ytop = 0, ybottom = 0;  // nm
  double area = 0;                                      // nm^2
  std::vector<std::unique_ptr<MonitorMolRecord>> records;
  double number = 0, temperature = 0, temperatureS = 0, avgKe = 0, avgKeS = 0, avgPe = 0,
         avgPeS = 0, totalEnergy = 0, totalEnergyS = 0, totalPressure = 0, totalPressureS = 0,
         numDensity = 0, numDensityS = 0;
  int total = 0;
  double powerValue = 10;  // kJ/mol/ns
  double powerOn = 0;      // 0 or 1
  double pendingHeat = 0;  // J/mol
  std::vector<CMol*> destroyQueue;
  bool resetSmoothing = true;
  bool recordsCreated = false;
  bool hasMeasuredStep = false;            // pressures have a step's collisions in them
  double labelWidth = 0, labelHeight = 0;  // nm
  bool labelDrawn = false;
  int borderPhase = 0;

 private:
  Quantity m_quantities[15];
};

}  // namespace talvex
