// A world changed by fuzzed commands and then stepped, so that odd geometry,
// speeds and masses reach the physics and not only the parser.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_world.h"
#include "objects/molecule.h"
#include "objects/piston.h"

namespace {

void CheckFinite(const talvex::CSim& sim) {
  using namespace talvex;
  for (int i = 0; i < sim.TypeCount(); ++i) {
    const CObjType* type = sim.TypeAt(i);
    if (type->Category() != kPiston) continue;
    for (const CSimObject* o = type->FirstObject(); o; o = o->Next()) {
      const auto* p = static_cast<const CPiston*>(o);
      for (double v : {p->xleft, p->xright, p->ytop, p->ybottom, p->vx, p->vy}) {
        if (!std::isfinite(v)) std::abort();
      }
    }
  }
  if (!std::isfinite(sim.ElapsedTime())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvex;
  ScriptedUiHost host;
  std::unique_ptr<CSim> sim = fuzz::MakeWorld(host);
  fuzz::RunLines(*sim, std::string_view(reinterpret_cast<const char*>(data), size), 16, [] {});
  sim->RunCommand("run");
  for (int step = 0; step < 300; ++step) {
    sim->Stepping().StepHeadless();
    if (sim->GetRunState() != RunState::Running) sim->RunCommand("run");
  }
  fuzz::CheckOrAbort(*sim, "after stepping");
  CheckFinite(*sim);
  return 0;
}
