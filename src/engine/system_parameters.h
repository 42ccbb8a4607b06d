#pragma once

#include <cstdint>

namespace talvex {

// The version ordinary documents are written as, and the newest this
// program reads: student lessons are written as it, so that programs older
// than the lock warn that the file is newer than they are.
inline constexpr double kVersion = 2.2;
inline constexpr double kStudentLessonVersion = 2.3;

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
  // 1: a student lesson, locked against editing (until a teacher unlocks it).
  uint8_t studentLesson = 0;
  double elapsedTime = 0;  // ns, sim:time

  // Back to the values of a new world; the version read from a file and
  // the lock stay (a replay from the start rebuilds a locked lesson).
  void Reset() {
    const double keptVersion = version;
    const uint8_t keptLock = studentLesson;
    *this = SystemParameters{};
    version = keptVersion;
    studentLesson = keptLock;
  }
};

}  // namespace talvex
