// The commands on the selection: select, seln_move, seln_delete, seln_reset.
#include "engine/command_interpreter.h"
#include "engine/sim.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "platform/ui_host.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {

Status CommandInterpreter::SelnReset(const ParamValue&, std::string_view&, std::string&) {
  m_sim.ClearSelection();
  return kOk;
}

// Takes the front object anew each time, because removing an object is expected to shorten the
// selection; the loop ends only through that.
Status CommandInterpreter::SelnDelete(const ParamValue&, std::string_view&, std::string&) {
  while (!m_sim.Selection().empty()) {
    CSimObject* object = m_sim.Selection().front();
    object->Type()->RemoveObject(object);
  }
  m_sim.Stepping().Invalidate();
  return kOk;
}

// Toggles, so selecting the same object twice deselects it. The category -1 lets FindObject accept
// a type of any category.
Status CommandInterpreter::Select(const ParamValue& keyword, std::string_view& src,
                                  std::string& msgs) {
  CSimObject* object =
      FindObject(keyword.s, -1, src, msgs, "select for unknown obj type attempted; ",
                 "selected object id not found; ");
  if (object == nullptr) return kError;
  m_sim.ToggleSelection(object);
  return kOk;
}

// Accepts x and y in either order, and the last value counts if one is repeated. A missing
// displacement is taken as 0 with a warning: "seln_move x 2" moves by (2, 0).
Status CommandInterpreter::SelnMove(const ParamValue&, std::string_view& src, std::string& msgs) {
  Status status = kOk;
  double dx = 0, dy = 0;
  bool gotX = false, gotY = false;
  std::string clipMessages;
  ParamValue value;
  for (;;) {
    KeywordId id = kw::nothing_left;
    const Status parsed = ParseKeyword(Table(), src, clipMessages, id, value);
    // Tested before the parse status is combined, so reaching the end of the line does not affect
    // the result.
    if (id == kw::nothing_left) break;
    if (id == kw::x) {
      dx = value.d, gotX = true;
    } else if (id == kw::y) {
      dy = value.d, gotY = true;
    } else {
      msgs += "expected: seln_move x <displacement> y <displacement>; ";
      return kError;
    }
    status |= parsed;
  }
  msgs += clipMessages;
  if (!gotX) {
    msgs += "warning: inserted zero as missing x-displacement; ";
    status |= kWarning;
  }
  if (!gotY) {
    msgs += "warning: inserted zero as missing y-displacement; ";
    status |= kWarning;
  }
  // Moving comes after all parsing, so a refused line moves nothing.
  for (CSimObject* object : m_sim.Selection()) object->MoveBy(dx, dy);
  m_sim.Stepping().Invalidate();
  return status;
}

}  // namespace talvex
