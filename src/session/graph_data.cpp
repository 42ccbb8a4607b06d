/*
 * Settles which single graph a copy command means, then exports its data stamped with the current
 * local time.
 */
#include "session/graph_data.h"

#include <ctime>
#include <vector>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "model/kinds.h"
#include "objects/graph.h"

namespace talvex {

std::optional<std::string> GraphDataToCopy(const CSim& sim, const std::string& title) {
  std::vector<const CGraph*> selected, all;
  for (const CSimObject* object : sim.Selection()) {
    if (CategoryOf(object) == kGraph) selected.push_back(KindCast<const CGraph>(object));
  }
  for (int t = 0; t < sim.TypeCount(); ++t) {
    if (sim.TypeAt(t)->Category() != kGraph) continue;
    for (const CSimObject* object : sim.TypeAt(t)->Objects()) {
      all.push_back(KindCast<const CGraph>(object));
    }
  }
  // A lone selected graph wins even among several in the world. Two selected graphs give nothing,
  // and with none selected a world of three gives nothing either.
  const CGraph* graph = selected.size() == 1                  ? selected[0]
                        : selected.empty() && all.size() == 1 ? all[0]
                                                              : nullptr;
  if (graph == nullptr) return std::nullopt;
  const std::time_t now = std::time(nullptr);
  return graph->ExportText(title, *std::localtime(&now));
}

}  // namespace talvex
