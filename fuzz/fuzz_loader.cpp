// The script loader on arbitrary files: statements, sections and history; the
// world it builds must save and load again.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvex;
  ScriptedUiHost host;
  host.QueueAnswer(size % 2 == 0 ? MessageAnswer::Yes : MessageAnswer::No);  // the autorun question
  ResetRandom();
  CSim sim(&host);
  sim.ExecuteScriptText(std::string_view(reinterpret_cast<const char*>(data), size));
  sim.AfterLoad();
  fuzz::CheckOrAbort(sim, "after loading");
  for (int batch = 0; batch < 20 && sim.History().State() != ReplayState::Idle; ++batch)
    sim.History().HeadlessStep();
  fuzz::CheckOrAbort(sim, "after replaying");
  std::ostringstream saved;
  sim.WriteScript(saved);
  CSim reloaded(&host);
  reloaded.ExecuteScriptText(saved.str());
  fuzz::CheckOrAbort(reloaded, "after reloading");
  return 0;
}
