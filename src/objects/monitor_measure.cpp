// A monitor's step: measurement of the molecules inside it, smoothing, and
// the control kinds (density and temperature fixer, heater, destructor).
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/random.h"
#include "engine/sim.h"
#include "model/interaction.h"
#include "model/kind_cast.h"
#include "model/physical_constants.h"
#include "objects/molecule.h"
#include "objects/mon_mol_pair.h"
#include "objects/monitor.h"

namespace talvex {
namespace {

using physics::kAmuOverTwoBoltzmann;
using physics::kBoltzmann;
using physics::kHalfAmu;
using physics::kHalfInverseAvogadro;
using physics::kInverseAmu;
using physics::kInverseAvogadro;
using physics::kInverseBoltzmann;
using physics::kMolarGasConstant;
using physics::kMolarMassPerAmu;
using physics::kTwoBoltzmann;
// Bound on the size of pendingHeat in either direction, applied in Heat.
constexpr double kPendingLimit = 50000;  // J/mol

// With e between 0 and 1 the result lies between the old value and the raw one: 300 smoothed
// towards 310 with e = 0.1 gives 301. A reset ignores e.
void SmoothValue(double& smoothed, double raw, bool reset, double e) {
  smoothed = reset ? raw : smoothed + e * (raw - smoothed);
}

}  // namespace

void MonitorMolRecord::Smooth(bool reset, double e) {
  SmoothValue(temperatureS, temperature, reset, e);
  SmoothValue(avgKeS, avgKe, reset, e);
  SmoothValue(avgPeS, avgPe, reset, e);
  SmoothValue(totalEnergyS, totalEnergy, reset, e);
  SmoothValue(partialPS, partialP, reset, e);
  SmoothValue(numDensityS, numDensity, reset, e);
}

void CMonitor::SmoothTotals(bool reset, double e) {
  SmoothValue(temperatureS, temperature, reset, e);
  SmoothValue(avgPeS, avgPe, reset, e);
  SmoothValue(avgKeS, avgKe, reset, e);
  SmoothValue(totalEnergyS, totalEnergy, reset, e);
  SmoothValue(totalPressureS, totalPressure, reset, e);
  SmoothValue(numDensityS, numDensity, reset, e);
}

void CMonitorType::MeasureStep(double stepTime) {
  for (CSimObject* object = FirstObject(); object != nullptr;) {
    // A monitor's own measurement may delete molecules, never monitors.
    CSimObject* next = object->Next();
    KindCast<CMonitor>(object)->Measure(stepTime);
    object = next;
  }
}

namespace {

// Sums over the molecules of one type inside a monitor.
struct MoleculeSums {
  int count = 0;
  double speedSquared = 0;  // (m/s)^2
  double potential = 0;     // J/mol
  // Raw virial sums. The callers apply the unit factors, and the collision part must also be
  // divided by the step time to become a pressure.
  double collision = 0, force = 0;
};

// The caller supplies the walk over the molecules: Measure follows the inside list, MeasureAtRest
// tests positions. Both therefore use the same formulas for the sums.
template <typename ForEachMolecule>
MoleculeSums SumMolecules(const CSim& sim, const CMolType& type, ForEachMolecule forEach) {
  MoleculeSums sums;
  forEach([&](const CMol& mol) {
    ++sums.count;
    sums.speedSquared += mol.vx * mol.vx + mol.vy * mol.vy;
    // All three terms are in J/mol: height in the gravity field, formation energy scaled by 1000,
    // and the pair energy already stored on the molecule.
    sums.potential += sim.Params().gravity * mol.y * type.mass * kMolarMassPerAmu +
                      type.formationEnergy * 1000 + mol.pairPotentialEnergy;
    sums.collision += mol.collisionVirial;
    sums.force += mol.forceVirial;
  });
  return sums;
}

}  // namespace

// The order matters: each record has its density fixed, is summed and then has its temperature
// fixed. The totals follow, then the heater, which needs the mean temperature, then the smoothing,
// and last the destruction, so the values describe the molecules before any are destroyed.
void CMonitor::Measure(double stepTime) {
  const MonitorKind kind = MonitorType()->kind;
  const double dt = stepTime;
  const double e = dt / m_sim->Params().avgTimeConst;
  // Inside the loop temperature and avgPe are sums over molecules; they become means only after
  // the division by total.
  temperature = avgPe = totalPressure = numDensity = 0;
  total = 0;

  for (auto& owned : records) {
    MonitorMolRecord& record = *owned;
    const CMolType* type = record.moltype;
    total += record.count;
    record.number = record.count;
    record.numDensity = record.count / area;
    // FixDensity overwrites record.numDensity, so the smoothed and total densities include its
    // changes. The number and total were taken before it.
    if (kind == MonitorKind::Fixer && record.fixDensity) FixDensity(record);
    record.exitsTopValue = record.exitsTop;
    record.exitsBottomValue = record.exitsBottom;
    record.exitsLeftValue = record.exitsLeft;
    record.exitsRightValue = record.exitsRight;

    const MoleculeSums sums = SumMolecules(*m_sim, *type, [&](auto&& visit) {
      for (MonMolPair* pair = record.insideHead; pair != nullptr; pair = pair->insideNext) {
        visit(*KindCast<CMol>(pair->object1));
      }
    });
    if (record.count > 0) {
      // With two degrees of freedom a molecule's temperature is m v^2 / (2k). This is the sum over
      // the molecules, so that types can be added before dividing by the count.
      const double temperatureSum = sums.speedSquared * type->mass * kAmuOverTwoBoltzmann;
      temperature += temperatureSum;
      record.temperature = temperatureSum / record.number;
      // Rescale replaces record.temperature with the target, while temperatureSum keeps the
      // measured value that the monitor's mean and the pressure below use.
      if (kind == MonitorKind::Fixer && record.fixTemperature) Rescale(record, record.fixt);
      // Two-dimensional pressure (force per length) by the virial theorem.
      record.partialP = (sums.collision * kHalfAmu / dt + temperatureSum * kBoltzmann +
                         sums.force * kHalfInverseAvogadro) /
                        (area * 1e-18);
      record.avgPe = sums.potential / record.number;
      avgPe += sums.potential;
    } else {
      // An empty record shows zeros instead of dividing by zero.
      record.temperature = record.avgPe = record.partialP = 0;
    }
    record.avgKe = record.temperature * kMolarGasConstant;
    record.totalEnergy = record.avgKe + record.avgPe;
    record.Smooth(resetSmoothing || !hasMeasuredStep, e);
    totalPressure += record.partialP;
    numDensity += record.numDensity;
  }

  number = total;
  if (total > 0) {
    temperature /= total;
    avgPe /= total;
  } else {
    temperature = avgPe = 0;
  }
  if (powerOn >= 0.5 && kind == MonitorKind::Heater) {
    powerOn = 1;
    // Runs after the division above because Heat reads the mean temperature, and before avgKe
    // because it changes that mean.
    Heat(dt);
  } else {
    // Any kind other than heater also has its switch turned off here at each step.
    powerOn = 0;
  }
  avgKe = temperature * kMolarGasConstant;
  totalEnergy = avgKe + avgPe;
  // Smoothed values start from the first measured step, not from what a
  // world at rest showed.
  SmoothTotals(resetSmoothing || !hasMeasuredStep, e);
  if (kind == MonitorKind::Destructor) DestroyQueued();
  resetSmoothing = false;
  hasMeasuredStep = true;
}

void CMonitorType::MeasurePairsAtRest() {
  for (int k = 0; k < m_sim->TypeCount(); ++k) {
    CObjType* type = m_sim->TypeAt(k);
    if (type->Category() != kMolecule) continue;
    for (CSimObject* object : type->Objects()) {
      auto* mol = KindCast<CMol>(object);
      // Every molecule is cleared before the first interaction is evaluated, so nothing from an
      // earlier step remains in the sums.
      mol->pairPotentialEnergy = mol->forceVirial = 0;
    }
  }
  for (const auto& interaction : m_sim->Interactions().All()) {
    if (interaction != nullptr) interaction->EnergiesAtRest();
  }
}

void CMonitor::MeasureAtRest() {
  double temperatureSum = 0, potentialSum = 0, pressure = 0;
  int inside = 0;
  numDensity = 0;
  for (auto& owned : records) {
    MonitorMolRecord& record = *owned;
    const CMolType* type = record.moltype;
    const MoleculeSums sums = SumMolecules(*m_sim, *type, [&](auto&& visit) {
      for (const CSimObject* object : type->Objects()) {
        const auto* mol = KindCast<const CMol>(object);
        // Goes by the centre, and a centre exactly on the border is outside. The inside lists and
        // record.count are neither used nor changed.
        if (xleft < mol->x && mol->x < xright && ybottom < mol->y && mol->y < ytop) visit(*mol);
      }
    });
    const double recordTemperatureSum = sums.speedSquared * type->mass * kAmuOverTwoBoltzmann;
    record.number = sums.count;
    record.numDensity = sums.count / area;
    record.temperature = sums.count > 0 ? recordTemperatureSum / sums.count : 0;
    record.avgPe = sums.count > 0 ? sums.potential / sums.count : 0;
    record.avgKe = record.temperature * kMolarGasConstant;
    record.totalEnergy = record.avgKe + record.avgPe;
    // Before any step, the kinetic and the force parts of the pressure; the
    // collisions' part needs time to be measured.
    if (!hasMeasuredStep) {
      record.partialP =
          (recordTemperatureSum * kBoltzmann + sums.force * kHalfInverseAvogadro) / (area * 1e-18);
    }
    // The flag is not cleared here, so the smoothed values keep following the raw ones until
    // Measure has run a step.
    if (resetSmoothing) record.Smooth(true, 0);
    inside += sums.count;
    temperatureSum += recordTemperatureSum;
    potentialSum += sums.potential;
    // Once a step has been measured, this adds the partial pressure kept from that step.
    pressure += record.partialP;
    numDensity += record.numDensity;
  }
  total = inside;
  number = inside;
  temperature = inside > 0 ? temperatureSum / inside : 0;
  avgPe = inside > 0 ? potentialSum / inside : 0;
  avgKe = temperature * kMolarGasConstant;
  totalEnergy = avgKe + avgPe;
  totalPressure = pressure;
  if (resetSmoothing) SmoothTotals(true, 0);
}

void CMonitor::Rescale(MonitorMolRecord& record, double target) {
  // Temperature goes with the square of speed, so 300 K to 1200 K doubles each velocity component.
  // The threshold also keeps the division away from zero. In this branch the target must not be
  // negative.
  if (record.temperature > 1) {
    const double factor = std::sqrt(target / record.temperature);
    for (MonMolPair* pair = record.insideHead; pair != nullptr; pair = pair->insideNext) {
      auto* mol = KindCast<CMol>(pair->object1);
      mol->vx *= factor;
      mol->vy *= factor;
    }
  } else {
    // Nearly at rest: the directions are noise, so each molecule keeps its
    // stored direction and gets the speed of the target temperature.
    const double speed =
        std::sqrt(std::max(target, 0.0) * kTwoBoltzmann / record.moltype->mass * kInverseAmu);
    for (MonMolPair* pair = record.insideHead; pair != nullptr; pair = pair->insideNext) {
      auto* mol = KindCast<CMol>(pair->object1);
      mol->speed = speed;
      mol->vx = speed * mol->cosine;
      mol->vy = speed * mol->sine;
    }
  }
  // Set without measuring again; Heat reads it back to find how much heat was taken up.
  record.temperature = target;
}

void CMonitor::FixDensity(MonitorMolRecord& record) {
  double density = record.numDensity;
  // Counted in molecules: a target of 10 per nm^2, a density of 9 and an area of 2 nm^2 give a
  // deficit of 2.
  double deficit = (record.fixdens - density) * area;
  // The threshold of 0.8 on both sides prevents alternating creation and removal: making one at a
  // deficit of 0.8 leaves -0.2, which is far from the removal limit.
  while (deficit >= 0.8) {
    // Where no free place is found, nothing is made in this step: a disc
    // placed over others starts a cascade of collisions that freezes the run.
    const std::optional<Point> at = PlaceNewMolecule(record);
    if (!at) break;
    // The smoothed temperature still dates from before this measurement, because SmoothTotals runs
    // later. When it is zero, the world's temperature is used.
    const double temperatureOfNew = temperatureS > 0 ? temperatureS : m_sim->Params().temperature;
    const CMol* made = record.moltype->CreateThermalMolecule(at->x, at->y, temperatureOfNew,
                                                             ++record.nextCreatedId);
    m_sim->Stepping().RequestPairListRebuild();
    // At the world's object limit nothing more can be made in this step.
    if (made == nullptr) break;
    density += 1 / area;
    deficit -= 1;
  }
  while (deficit <= -0.8 && record.insideHead != nullptr) {
    // Removing it takes it off the inside list too.
    CSimObject* doomed = record.insideHead->object1;
    doomed->Type()->RemoveObject(doomed);
    density -= 1 / area;
    deficit += 1;
    m_sim->Stepping().RequestPairListRebuild();
  }
  record.numDensity = density;
  // What could not be corrected remains here, for instance when no free place was found.
  record.densityDeficit = deficit;
}

std::optional<Point> CMonitor::PlaceNewMolecule(const MonitorMolRecord& record) const {
  const double clearance = record.moltype->radius + CMolType::kCreationClearance;
  double width = xright - xleft - 2 * clearance, x0 = xleft + clearance;
  // In a box too narrow for the disc, the range shrinks to the centre line: from 0 to 1 with a
  // clearance of 0.6, the width of -0.2 becomes 0 and x0 becomes 0.5.
  if (width < 0) width = 0, x0 = (xleft + xright) / 2;
  double height = ytop - ybottom - 2 * clearance, y0 = ybottom + clearance;
  if (height < 0) height = 0, y0 = (ybottom + ytop) / 2;

  for (int attempt = 0; attempt < 20; ++attempt) {
    const double u1 = Random();
    const double u2 = Random();
    const Point candidate{x0 + u1 * width, y0 + u2 * height};
    // Clear of every molecule, those made earlier in this step included.
    bool clear = true;
    // The break below leaves only the inner loop, so clear is tested here to stop the outer one
    // too.
    for (int index = 0; clear && index < m_sim->TypeCount(); ++index) {
      const CObjType* type = m_sim->TypeAt(index);
      if (type->Category() != kMolecule) continue;
      const double reach = clearance + KindCast<const CMolType>(type)->radius;
      for (const CSimObject* object : type->Objects()) {
        const auto* mol = KindCast<const CMol>(object);
        const double dx = candidate.x - mol->x, dy = candidate.y - mol->y;
        // Comparing squares avoids a root; a distance of exactly reach counts as free.
        if (dx * dx + dy * dy < reach * reach) {
          clear = false;
          break;
        }
      }
    }
    if (clear) return candidate;
  }
  return std::nullopt;
}

void CMonitor::Heat(double stepTime) {
  // The power is in kJ/mol/ns: 10 over a step of 0.001 ns adds 10 J/mol. A negative power cools.
  pendingHeat += stepTime * powerValue * 1000;
  pendingHeat = std::clamp(pendingHeat, -kPendingLimit, kPendingLimit);
  // With nobody inside, the heat stays pending for molecules that enter later.
  if (number < 1) return;
  // The temperature change in K if the pending heat were shared equally: 831.4 J/mol over 10
  // molecules is about 10 K.
  double change = pendingHeat * kInverseAvogadro / number * kInverseBoltzmann;
  // Heating stops at 1000 K and cooling at 5 K: at 990 K a change of 30 becomes 10, and at 8 K a
  // change of -10 becomes -3. A mean already past a limit gets no change, rather than being pulled
  // back.
  if (change > 0 && temperature + change > 1000) change = std::max(1000 - temperature, 0.0);
  if (change < 0 && temperature + change < 5) change = std::min(5 - temperature, 0.0);
  if (change == 0) return;
  for (auto& record : records) {
    const double before = record->temperature;
    // A type colder than the change takes away stops at rest: no record goes
    // below zero, and the heat it could not give stays pending.
    Rescale(*record, std::max(before + change, 0.0));
    // Only the heat the molecules really took up is deducted, so whatever the limits cut off is
    // tried again in the next step.
    pendingHeat -= (record->temperature - before) * record->count * kMolarGasConstant;
  }
  temperature += change;
}

void CMonitor::QueueForDestruction(CMol* molecule) {
  // A molecule can be reported more than once before the queue is emptied, but is listed only
  // once.
  if (std::find(destroyQueue.begin(), destroyQueue.end(), molecule) == destroyQueue.end()) {
    destroyQueue.push_back(molecule);
  }
}

void CMonitor::DestroyQueued() {
  // The queue shrinks only through ForgetMolecule during the removal; without that the loop would
  // not end and would use a deleted molecule.
  while (!destroyQueue.empty()) {
    // Removing a molecule takes it out of every queue, this one included.
    CMol* doomed = destroyQueue.front();
    doomed->Type()->RemoveObject(doomed);
    m_sim->Stepping().RequestPairListRebuild();
  }
}

// The molecule must still be alive, since its type is read to pick the record.
void CMonitor::ForgetMolecule(const CSimObject* molecule) {
  std::erase(destroyQueue, molecule);
  for (auto& record : records) {
    if (record->moltype != molecule->Type()) continue;
    for (MonMolPair* pair = record->insideHead; pair != nullptr;) {
      // Taken before RemoveInside unlinks the pair.
      MonMolPair* next = pair->insideNext;
      if (pair->object1 == molecule) {
        record->RemoveInside(pair);
        // The pair can outlive this call, so it must not keep pointing to a record that no longer
        // lists it.
        pair->record = nullptr;
      }
      pair = next;
    }
  }
}

}  // namespace talvex
