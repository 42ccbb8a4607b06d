#pragma once

#include <cstdint>

namespace talvex {

inline constexpr double kVersion = 2.2;

// The world-wide settings of a world, read and written by the system
// keywords of the command language and offered as "sim:" quantities.
struct SystemParameters {
  double temperature = 100;     // K, for thermal walls and thermal speeds
  double gravity = 0;           // m/s/ns, along -y
  double deltatime = 1e-6;      // ns per time step
  double useAutoDeltatime = 1;  // 1: the step is chosen from the soft interactions
  double avgTimeConst = 0.003;  // ns, smoothing time constant of measurements
  uint8_t autorun = 0;          // the document offers to replay itself when opened
  uint8_t gridOn = 1;
  double gridsize = 0.1;      // nm
  double version = kVersion;  // of the program that wrote the document
  double elapsedTime = 0;     // ns, sim:time

  // Back to the values of a new world; the version read from a file stays.
  void Reset() {
    const double keptVersion = version;
    *this = SystemParameters{};
    version = keptVersion;
  }
};

}  // namespace talvex
