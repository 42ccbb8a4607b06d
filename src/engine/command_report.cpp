/*
 * Turns the outcome of one command line into history entries, with the status choosing between
 * command and message and stateLine the wording, and hands them to HistoryReplay::AddEntry in
 * reading order.
 */
#include "engine/command_report.h"

#include <string>
#include <utility>

#include "engine/history_replay.h"

namespace talvex {

void ReportCommand(HistoryReplay& history, const CommandReport& report) {
  const auto add = [&history](std::string entry, HistoryKind kind) {
    history.AddEntry(std::move(entry), kind);
  };
  const std::string& line = report.line;
  const std::string& recorded = report.recorded;
  const std::string& msgs = report.msgs;
  if (report.status == kOk) {
    if (report.record) add(recorded, HistoryKind::Command);
  } else if (report.status == kWarning) {
    if (report.stateLine) {
      add("line in state section of script: " + line, HistoryKind::Message);
      add("caused warning: " + msgs, HistoryKind::Message);
    } else {
      // The command goes in first so that its warning lands behind it; with record false the
      // warning stands alone.
      if (report.record) add(recorded, HistoryKind::Command);
      // Messages that call themselves warnings are not called so twice.
      add(msgs.rfind("warning: ", 0) == 0 ? msgs : "warning: " + msgs, HistoryKind::Message);
    }
  } else {
    if (report.stateLine) {
      add("line in state section of script: " + line, HistoryKind::Message);
      add("caused error: " + msgs, HistoryKind::Message);
    } else {
      // The failed line is kept as a message because replay moves from one Command entry to the
      // next and would otherwise run it again.
      add("***error: " + line, HistoryKind::Message);
      add(msgs, HistoryKind::Message);
    }
  }
}

}  // namespace talvex
