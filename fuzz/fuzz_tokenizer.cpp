// The tokenizer and the keyword parser on arbitrary bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sim.h"
#include "objects/molecule.h"
#include "script/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvex;
  // Both statics are built on the first input and kept for later ones; sim comes first because
  // molType is constructed with its address.
  static CSim sim;
  static CMolType molType(&sim);
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!std::isfinite(ParseDecimal(text))) std::abort();
  for (ParamTable table : {sim.GetParamTable(), molType.GetParamTable()}) {
    std::string_view src = text;
    std::string msgs;
    ParamValue value;
    for (int guard = 0; guard < 100000 && !src.empty(); ++guard) {
      const size_t before = src.size();
      KeywordId id = kw::nothing_left;
      ParseKeyword(table, src, msgs, id, value);
      if (!std::isfinite(value.d)) std::abort();
      // Each call must consume at least one byte unless it empties src, or a caller that loops
      // until the text is gone would hang.
      if (src.size() >= before && !src.empty()) std::abort();  // no progress
    }
    std::string copy = text;
    RemoveKeyword(table, copy, kw::id);
  }
  return 0;
}
