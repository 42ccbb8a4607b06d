#pragma once

#include <cstdint>
#include <string>

namespace talvex {

class CSim;

// A hash of the world's motion: every molecule's x, y, vx and vy (in type and
// list order), the simulated time and the number of events, all as exact
// bits. Two runs that print the same fingerprint moved every molecule alike.
uint64_t WorldFingerprint(const CSim& sim);

// "fingerprint 0123456789abcdef": the line both the command-line tool and
// the browser player print.
std::string FingerprintLine(const CSim& sim);

// "78 objects, 0.002 ns, 339 events": what the fingerprint was taken of.
std::string WorldSummary(const CSim& sim);

}  // namespace talvex
