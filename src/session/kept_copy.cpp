#include "session/kept_copy.h"

#include <optional>
#include <string>

#include "engine/document_text.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "engine/statement_splitter.h"
#include "platform/clock.h"
#include "platform/scripted_ui_host.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

std::string LastStatement(std::string_view text) {
  StatementSplitter splitter;
  std::string last;
  for (const char c : text) {
    if (std::optional<std::string> statement = splitter.Feed(c)) {
      if (!TrimDelimiters(*statement).empty()) last = std::move(*statement);
    }
  }
  return std::string(TrimDelimiters(last));
}

}  // namespace

bool KeptCopyReadsWhole(std::string_view bytes) {
  std::string why;
  const std::optional<std::string> text = DocumentFromBytes(bytes, why);
  if (!text || LastStatement(*text) != "end_history") {
    return false;
  }
  // Read in a world of its own, quietly; the random sequence is handed back
  // so that the world restored afterwards draws what it would have.
  const RandomSnapshot random = SaveRandom();
  ScriptedUiHost host;
  ManualClock clock;
  Status status = kOk;
  {
    CSim trial(&host, &clock);
    trial.LoadScriptText(*text, &status);
  }
  RestoreRandom(random);
  return status == kOk;
}

}  // namespace talvex
