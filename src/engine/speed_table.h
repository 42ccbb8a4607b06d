#pragma once

#include <array>
#include <cstddef>

namespace talvex {

// Speeds of molecules leaving a thermal wall: entry i is the speed (m/s) below
// which a fraction i / 1000 of the emitted molecules lie, for 1 amu at 1 K.
// The distribution is the flux-weighted one, v^2 exp(-m v^2 / 2kT).
class SpeedTable {
 public:
  static constexpr int kSize = 1000;

  SpeedTable() { Build(); }
  // The one table every world shares: it depends on nothing of a world, and
  // building it takes some milliseconds.
  static const SpeedTable& Standard();

  double Entry(int i) const { return m_entries[static_cast<size_t>(i)]; }
  // Speed (m/s) of a molecule of mass amu leaving a thermal wall at temperature K.
  double WallEmissionSpeed(double temperature, double mass) const;

 private:
  void Build();
  std::array<double, kSize> m_entries{};
};

}  // namespace talvex
