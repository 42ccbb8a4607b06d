/*
 * Reduces the world's motion to one number, so that two runs can be compared by a printed line.
 * WorldFingerprint feeds the molecules, then the time, then the event count to the hash. That
 * order is part of the result: changing it changes the fingerprint of an identical run.
 */
#include "session/fingerprint.h"

#include <cstdio>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "model/kinds.h"
#include "numerics/bits.h"
#include "objects/molecule.h"
#include "script/text_format.h"

namespace talvex {
namespace {

// 64-bit FNV-1a over the bytes of each value, lowest byte first, so that the
// hash is the same on machines of either byte order.
class Fnv1a {
 public:
  // Shifting takes bytes by value, not by their place in memory: 0x0102 gives 02, 01 and six
  // zeros, which still multiply the hash.
  void Add(uint64_t value) {
    for (int k = 0; k < 8; ++k) {
      m_hash ^= (value >> (8 * k)) & 0xff;
      m_hash *= 0x100000001b3ULL;
    }
  }
  // Hashes the bits, so 0.0 and -0.0 count as different.
  void Add(double value) { Add(BitCast<uint64_t>(value)); }
  uint64_t Value() const { return m_hash; }

 private:
  uint64_t m_hash = 0xcbf29ce484222325ULL;
};

}  // namespace

uint64_t WorldFingerprint(const CSim& sim) {
  Fnv1a hash;
  for (int t = 0; t < sim.TypeCount(); ++t) {
    const CObjType* type = sim.TypeAt(t);
    if (type->Category() != kMolecule) continue;
    for (const CSimObject* object : type->Objects()) {
      const CMol& mol = KindCast<const CMol>(*object);
      hash.Add(mol.x), hash.Add(mol.y), hash.Add(mol.vx), hash.Add(mol.vy);
    }
  }
  hash.Add(sim.ElapsedTime());
  hash.Add(sim.Stepping().EventCount());
  return hash.Value();
}

std::string FingerprintLine(const CSim& sim) {
  char text[40];
  // 12 characters, 16 digits and the closing zero make 29, within the buffer.
  std::snprintf(text, sizeof text, "fingerprint %016llx",
                static_cast<unsigned long long>(WorldFingerprint(sim)));
  return text;
}

std::string WorldSummary(const CSim& sim) {
  return std::to_string(sim.ObjectCount()) + " objects, " + FormatG(sim.ElapsedTime()) + " ns, " +
         std::to_string(sim.Stepping().EventCount()) + " events";
}

}  // namespace talvex
