#include "session/idle_turn.h"

#include "engine/sim.h"
#include "engine/world_view.h"

namespace talvex {

IdleNews IdleTurn(CSim& sim) {
  IdleNews news;
  if (!WantsIdleTime(sim)) return news;
  const RunState before = sim.GetRunState();
  const ReplayState replayBefore = sim.History().State();
  // False when the world was destroyed during the batch (a replayed command
  // closed it): nothing of it may be touched any more.
  if (!sim.Stepping().IdleStep()) return news;
  news.stepped = true;
  news.statesChanged = sim.GetRunState() != before || sim.History().State() != replayBefore;
  news.wantsMore = WantsIdleTime(sim);
  return news;
}

}  // namespace talvex
