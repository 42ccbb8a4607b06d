/*
 * Reads the first keyword of a command line and maps it to an undo label and a merge key. Counts
 * and type lookups use the world as it stands, so the name has to be taken before the line runs. A
 * set line is the one case that gets a merge key.
 */
#include "engine/change_label.h"

#include "engine/sim.h"
#include "model/kinds.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

std::string Counted(const char* verb, size_t count) {
  return count == 1 ? std::string(verb) + " Object" : Format("%s %zu Objects", verb, count);
}

}  // namespace

ChangeName NameChange(const CSim& sim, std::string_view line) {
  std::string_view src = line;
  std::string ignored;
  KeywordId id = kw::nothing_left;
  ParamValue value;
  ParseKeyword(sim.GetParamTable(), src, ignored, id, value);
  // A kind word's id is its category, so it indexes kKinds directly.
  if (id >= 0 && id < kCategoryCount) return {std::string("Draw ") + kKinds[id].menuLabel, {}};
  switch (id) {
    case kw::seln_move: return {Counted("Move", sim.Selection().size()), {}};
    case kw::seln_delete: return {Counted("Delete", sim.Selection().size()), {}};
    case kw::objtype: {
      ParamValue name;
      // Here src holds what follows the objtype word. A name the world already knows means an
      // edit; a missing or unknown name means a new type.
      const bool exists = ScanForKeyword(sim.GetParamTable(), src, kw::name, name) &&
                          sim.FindType(name.s) != nullptr;
      return {exists ? "Type Properties" : "New Type", {}};
    }
    case kw::change: return {"Properties", {}};
    case kw::fillmol: return {"Fill Molecules", {}};
    case kw::deltype: return {"Delete Type", {}};
    case kw::del_objs: return {"Delete All of Type", {}};
    case kw::del_all: return {"Delete All", {}};
    case kw::reset: return {"Reset", {}};
    case kw::interaction: return {"Interaction", {}};
    case kw::sim_size: return {"Simulation Size", {}};
    case kw::grid_on:
    case kw::gridsize: return {"Grid", {}};
    case kw::temperature:
    case kw::gravity:
    case kw::deltatime:
    case kw::use_auto_deltatime:
    case kw::avg_time_const: return {"System Properties", {}};
    // The key carries the quantity's name, so two sets of q share "set q" while a set of r does
    // not match them.
    case kw::set: return {"Set " + value.s, "set " + value.s};
    default: return {"Command", {}};
  }
}

}  // namespace talvex
