// RunCommand on arbitrary lines against a world with every kind of object.
#include <cstdint>
#include <string>

#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvex;
  ScriptedUiHost host;
  std::unique_ptr<CSim> sim = fuzz::MakeWorld(host);
  fuzz::RunLines(*sim, std::string_view(reinterpret_cast<const char*>(data), size), 64,
                 [&] { fuzz::CheckOrAbort(*sim, "after a command"); });
  return 0;
}
