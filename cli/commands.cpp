#include "commands.h"

#include <istream>
#include <ostream>

#include "cli_host.h"
#include "engine/quantity.h"
#include "engine/sim.h"

namespace talvex {
namespace {

constexpr const char* kUsage =
    "usage: talvex-cli exec FILE|- [--save OUT]\n"
    "       talvex-cli quantities FILE\n";

int UsageError(std::ostream& err, const std::string& message) {
  err << "talvex-cli: " << message << '\n' << kUsage;
  return kExitUsage;
}

// Prints the console entries added to the history since entry `from`.
void PrintConsole(const CSim& sim, size_t from, std::ostream& out) {
  const auto& history = sim.History();
  for (size_t k = from; k < history.size(); ++k) {
    if (history[k].kind == HistoryKind::Message) out << "! ";
    out << history[k].text << '\n';
  }
}

int Exec(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string file, saveTo;
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--save") {
      if (++k >= args.size()) return UsageError(err, "--save needs a file name");
      saveTo = args[k];
    } else if (!args[k].empty() && args[k][0] == '-' && args[k] != "-") {
      return UsageError(err, "unknown option " + args[k]);
    } else if (file.empty()) {
      file = args[k];
    } else {
      return UsageError(err, "more than one input given");
    }
  }
  if (file.empty()) return UsageError(err, "exec needs a FILE or -");

  CliUiHost host(err);
  CSim sim(&host);
  Status status = kOk;
  if (file == "-") {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t before = sim.History().size();
      status |= sim.RunCommand(line);
      PrintConsole(sim, before, out);
    }
  } else {
    if (!sim.LoadScript(file, &status)) return kExitUsage;
    PrintConsole(sim, 0, out);
  }
  if (!saveTo.empty() && !sim.SaveScript(saveTo)) return kExitFailed;
  return status == kError ? kExitFailed : kExitOk;
}

int Quantities(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return UsageError(err, "quantities needs exactly one FILE");
  CliUiHost host(err);
  CSim sim(&host);
  if (!sim.LoadScript(args[1])) return kExitUsage;
  for (const Quantity* quantity : sim.Quantities()) {
    out << quantity->Name() << '\t' << quantity->Units() << '\t' << quantity->Description() << '\t'
        << (quantity->Writable() ? "writable" : "read-only") << '\n';
  }
  return kExitOk;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) return UsageError(err, "no command given");
  if (args[0] == "exec") return Exec(args, in, out, err);
  if (args[0] == "quantities") return Quantities(args, out, err);
  if (args[0] == "--help" || args[0] == "-h") {
    out << kUsage;
    return kExitOk;
  }
  return UsageError(err, "unknown command " + args[0]);
}

}  // namespace talvex
