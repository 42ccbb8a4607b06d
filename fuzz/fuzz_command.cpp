// RunCommand on arbitrary lines against a world with every kind of object.
#include <cstdint>
#include <string>

#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvex;
  ScriptedUiHost host;
  std::unique_ptr<CSim> sim = fuzz::MakeWorld(host);
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int lines = 0; start <= input.size() && lines < 64; ++lines) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    sim->RunCommand(std::string_view(input).substr(start, end - start));
    fuzz::CheckOrAbort(*sim, "after a command");
    start = end + 1;
  }
  return 0;
}
