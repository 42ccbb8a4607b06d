#include "commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <unistd.h>

#include "catalog/command_reference.h"
#include "cli_host.h"
#include "engine/file_write.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "model/quantity.h"
#include "objects/graph.h"
#include "platform/svg_canvas.h"
#include "script/text_format.h"
#include "session/fingerprint.h"
#include "session/lesson_player.h"
#include "session/picture.h"
#include "session/web_build_folder.h"

namespace talvex {
namespace {

constexpr const char* kUsage =
    "usage: talvex-cli exec FILE|- [--save OUT]\n"
    "       talvex-cli run FILE --for NS [--every NS] [--quantity NAME]... [--save OUT]\n"
    "                      [--export-graph TYPE:ID=FILE]... [--seed N] [--timing]\n"
    "       talvex-cli replay FILE [--fast] [--save OUT] [--seed N]\n"
    "       talvex-cli quantities FILE\n"
    "       talvex-cli fingerprint FILE [--steps N] [--replay]\n"
    "       talvex-cli export-web LESSON OUT.html [--web-build DIR]\n"
    "       talvex-cli picture FILE OUT.svg [--replay] [--at NS] [--width PX] [--height PX]\n"
    "       talvex-cli help [WORD | --html [OUT]]\n";

int UsageError(std::ostream& err, const std::string& message) {
  err << "talvex-cli: " << message << '\n' << kUsage;
  return kExitUsage;
}

// Prints the console entries added to the history since entry `from`.
void PrintConsole(const CSim& sim, size_t from, std::ostream& out) {
  const auto& history = sim.History().Entries();
  for (size_t k = from; k < history.size(); ++k) {
    if (history[k].kind == HistoryKind::Message) out << "! ";
    out << history[k].text << '\n';
  }
}

// The input file and the options that exec and replay share. Returns an
// error text, or nothing when the arguments are good.
struct FileArguments {
  std::string file;
  std::string saveTo;
  bool fast = false;
  long seed = 0;  // 0: the program's own random sequence
};

// Reads the value of --seed: a whole number other than 0.
bool ReadSeed(const std::string& text, long& seed) {
  char* end = nullptr;
  seed = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() && *end == '\0' && seed != 0;
}

std::string ParseFileArguments(const std::vector<std::string>& args, bool replayOptions,
                               FileArguments& parsed) {
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--save") {
      if (++k >= args.size()) return "--save needs a file name";
      parsed.saveTo = args[k];
    } else if (replayOptions && args[k] == "--fast") {
      parsed.fast = true;
    } else if (replayOptions && args[k] == "--seed") {
      if (++k >= args.size() || !ReadSeed(args[k], parsed.seed)) {
        return "--seed needs a whole number other than 0";
      }
    } else if (!args[k].empty() && args[k][0] == '-' && args[k] != "-") {
      return "unknown option " + args[k];
    } else if (parsed.file.empty()) {
      parsed.file = args[k];
    } else {
      return "more than one input given";
    }
  }
  return {};
}

int Exec(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
         std::ostream& err) {
  FileArguments parsed;
  if (const std::string error = ParseFileArguments(args, false, parsed); !error.empty()) {
    return UsageError(err, error);
  }
  const std::string& file = parsed.file;
  const std::string& saveTo = parsed.saveTo;
  if (file.empty()) return UsageError(err, "exec needs a FILE or -");

  CliUiHost host(err);
  CSim sim(&host);
  Status status = kOk;
  if (file == "-") {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t before = sim.History().Entries().size();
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

// Reads a positive number of nanoseconds for an option.
bool ReadDuration(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && std::isfinite(value) && value > 0;
}

class ProgressBar {
 public:
  ProgressBar(std::ostream& err, bool enabled) : m_err(err), m_enabled(enabled) {}
  void Show(double fraction) {
    if (!m_enabled) return;
    const int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100);
    if (percent == m_shown) return;
    m_shown = percent;
    const auto filled = static_cast<size_t>(percent * 40 / 100);
    m_err << "\r[" << std::string(filled, '#') << std::string(40 - filled, ' ') << "] " << percent
          << "%" << std::flush;
  }
  void Finish() {
    if (m_enabled && m_shown >= 0) m_err << '\n';
  }

 private:
  std::ostream& m_err;
  bool m_enabled;
  int m_shown = -1;
};

// A graph named on the command line as TYPE:ID and the file its data goes to.
struct GraphExport {
  std::string typeName;
  long id = 0;
  std::string file;
  const CGraph* graph = nullptr;
};

bool ParseGraphExport(const std::string& text, GraphExport& result) {
  const size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals + 1 >= text.size()) return false;
  const std::string graph = text.substr(0, equals);
  const size_t colon = graph.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  char* end = nullptr;
  const std::string idText = graph.substr(colon + 1);
  result.id = std::strtol(idText.c_str(), &end, 10);
  if (idText.empty() || *end != '\0' || result.id <= 0) return false;
  result.typeName = graph.substr(0, colon);
  result.file = text.substr(equals + 1);
  return true;
}

// The options of `run`.
struct RunArguments {
  std::string file, saveTo;
  double duration = 0, every = 0.001;  // ns
  std::vector<std::string> quantityNames;
  std::vector<GraphExport> exports;
  long seed = 0;  // 0: the program's own random sequence
  bool timing = false;
};

// Returns an error text, or nothing when the arguments are good.
std::string ParseRunArguments(const std::vector<std::string>& args, RunArguments& parsed) {
  bool haveDuration = false;
  for (size_t k = 1; k < args.size(); ++k) {
    const std::string& arg = args[k];
    const bool hasValue = k + 1 < args.size();
    if (arg == "--for" || arg == "--every") {
      double value = 0;
      if (!hasValue || !ReadDuration(args[k + 1], value)) {
        return arg + " needs a positive number of nanoseconds";
      }
      (arg == "--for" ? parsed.duration : parsed.every) = value;
      haveDuration = haveDuration || arg == "--for";
      ++k;
    } else if (arg == "--seed") {
      if (!hasValue || !ReadSeed(args[k + 1], parsed.seed)) {
        return "--seed needs a whole number other than 0";
      }
      ++k;
    } else if (arg == "--timing") {
      parsed.timing = true;
    } else if (arg == "--export-graph") {
      GraphExport graphExport;
      if (!hasValue || !ParseGraphExport(args[k + 1], graphExport)) {
        return "--export-graph needs TYPE:ID=FILE";
      }
      parsed.exports.push_back(graphExport);
      ++k;
    } else if (arg == "--quantity" || arg == "--save") {
      if (!hasValue) return arg + " needs a value";
      if (arg == "--quantity") {
        parsed.quantityNames.push_back(args[++k]);
      } else {
        parsed.saveTo = args[++k];
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option " + arg;
    } else if (parsed.file.empty()) {
      parsed.file = arg;
    } else {
      return "more than one input given";
    }
  }
  if (parsed.file.empty() || !haveDuration) return "run needs a FILE and --for NS";
  return {};
}

// Finds the quantities and graphs the options name in the loaded world;
// false (with a message) when one is missing.
bool FindRunOutputs(const CSim& sim, RunArguments& parsed, std::vector<const Quantity*>& quantities,
                    std::ostream& err) {
  for (const std::string& name : parsed.quantityNames) {
    const Quantity* quantity = sim.Quantities().Find(name);
    if (quantity == nullptr) {
      err << "talvex-cli: unknown quantity " << name << '\n';
      return false;
    }
    quantities.push_back(quantity);
  }
  for (GraphExport& graphExport : parsed.exports) {
    const CObjType* type = sim.FindType(graphExport.typeName, kGraph);
    graphExport.graph = type ? KindCast<const CGraph>(type->FindObject(graphExport.id)) : nullptr;
    if (graphExport.graph == nullptr) {
      err << "talvex-cli: no graph " << graphExport.typeName << ':' << graphExport.id << '\n';
      return false;
    }
  }
  return true;
}

// Runs the world for the duration, printing a CSV row at the start and
// after every `every` ns, with a progress bar on a terminal.
void RunAndPrint(CSim& sim, const RunArguments& parsed,
                 const std::vector<const Quantity*>& quantities, std::ostream& out,
                 std::ostream& err) {
  const auto printRow = [&] {
    out << FormatG(sim.ElapsedTime());
    for (const Quantity* quantity : quantities) out << ',' << FormatG(quantity->Value());
    out << '\n';
  };
  out << "time_ns";
  for (const std::string& name : parsed.quantityNames) out << ',' << name;
  out << '\n';

  sim.SetRunState(RunState::Running);
  sim.Stepping().Invalidate();
  const double start = sim.ElapsedTime();
  const double end = start + parsed.duration;
  long row = 0;
  printRow();
  ProgressBar progress(err, ::isatty(STDERR_FILENO) != 0);
  // The run stops at the step that reaches the end: the elapsed time is a
  // sum of steps, so a remainder far below one step is rounding, not time.
  const auto slack = [&sim] { return 1e-6 * sim.Params().deltatime; };
  // --timing: the wall time of the steps alone, without reading the world,
  // printing or saving (as molecular-dynamics codes report their loop time).
  const auto started = std::chrono::steady_clock::now();
  long steps = 0;
  while (end - sim.ElapsedTime() > slack()) {
    sim.Stepping().StepHeadless();
    ++steps;
    if (sim.ElapsedTime() >= start + static_cast<double>(row + 1) * parsed.every - slack()) {
      printRow();
      // A step that ends a hair short of a row's time has still printed that row.
      row = std::max(row + 1, static_cast<long>(std::floor((sim.ElapsedTime() - start + slack()) /
                                                           parsed.every)));
    }
    progress.Show((sim.ElapsedTime() - start) / parsed.duration);
  }
  const std::chrono::duration<double> stepping = std::chrono::steady_clock::now() - started;
  progress.Finish();
  sim.SetRunState(RunState::Stopped);
  if (parsed.timing) {
    err << "talvex-cli: " << steps << " steps in " << FormatG(stepping.count()) << " s\n";
  }
}

// Writes each requested graph's data; kExitFailed when a file could not be written.
int ExportGraphs(const RunArguments& parsed, std::ostream& err) {
  int status = kExitOk;
  const std::time_t now = std::time(nullptr);
  for (const GraphExport& graphExport : parsed.exports) {
    if (graphExport.graph->points.empty()) {
      err << "talvex-cli: Sorry, no data to save as yet (" << graphExport.file << ")\n";
      status = kExitFailed;
      continue;
    }
    const std::string text = graphExport.graph->ExportText(parsed.file, *std::localtime(&now));
    if (WriteFileAtomically(graphExport.file, text) != FileWriteResult::Ok) {
      err << "talvex-cli: Couldn't save to file -- may be in use by another program, or disk full "
             "or read only. ("
          << graphExport.file << ")\n";
      status = kExitFailed;
    }
  }
  return status;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  RunArguments parsed;
  if (const std::string error = ParseRunArguments(args, parsed); !error.empty()) {
    return UsageError(err, error);
  }
  if (parsed.seed != 0) SeedRandom(parsed.seed);
  CliUiHost host(err);
  CSim sim(&host);
  if (!sim.LoadScript(parsed.file)) return kExitUsage;
  std::vector<const Quantity*> quantities;
  if (!FindRunOutputs(sim, parsed, quantities, err)) return kExitUsage;
  RunAndPrint(sim, parsed, quantities, out, err);
  const int status = ExportGraphs(parsed, err);
  if (!parsed.saveTo.empty() && !sim.SaveScript(parsed.saveTo)) return kExitFailed;
  return status;
}

// Replays a document's history without a display: a lesson checker.
int Replay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  FileArguments parsed;
  if (const std::string error = ParseFileArguments(args, true, parsed); !error.empty()) {
    return UsageError(err, error);
  }
  const std::string& file = parsed.file;
  const std::string& saveTo = parsed.saveTo;
  const bool fast = parsed.fast;
  if (file.empty()) return UsageError(err, "replay needs a FILE");

  if (parsed.seed != 0) SeedRandom(parsed.seed);
  CliUiHost host(err);
  CSim sim(&host);
  if (!sim.LoadScript(file)) return kExitUsage;
  ReplayHeadless(sim, fast);
  for (const HistoryReplay::ReplayError& error : sim.History().Errors()) {
    err << "talvex-cli: history entry " << error.position + 1 << " failed: " << error.text << '\n';
  }
  int objects = sim.ObjectCount();
  out << "replayed " << sim.History().CommandsReplayed() << " commands, "
      << FormatG(sim.ElapsedTime()) << " ns simulated, " << objects << " objects, "
      << sim.History().Errors().size() << " failed\n";
  if (!saveTo.empty() && !sim.SaveScript(saveTo)) return kExitFailed;
  return sim.History().Errors().empty() ? kExitOk : kExitFailed;
}

// A document's whole text; nothing (with a message) when it cannot be read.
std::optional<std::string> ReadDocument(const std::string& path, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path)) {
    err << "talvex-cli: cannot open " << path << '\n';
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes a file whole or not at all; the exit status says which.
int WriteWhole(const std::string& path, const std::string& text, std::ostream& err) {
  if (WriteFileAtomically(path, text) == FileWriteResult::Ok) return kExitOk;
  err << "talvex-cli: could not write " << path << '\n';
  return kExitFailed;
}

// Opens a document in a player as a fresh program opens it; false (with a
// message) when it cannot be read.
bool OpenInPlayer(const std::string& path, LessonPlayer& player, std::ostream& err) {
  const std::optional<std::string> text = ReadDocument(path, err);
  if (!text) return false;
  player.Load(*text, std::filesystem::path(path).filename().string());
  return true;
}

// Prints the fingerprint of a document's world after loading it as a fresh
// program does, then replaying its history or stepping it: the browser
// player must print the same for the same file.
int Fingerprint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  long steps = 0;
  bool replay = false;
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--steps") {
      char* end = nullptr;
      if (++k >= args.size()) return UsageError(err, "--steps needs a number of steps");
      steps = std::strtol(args[k].c_str(), &end, 10);
      if (end == args[k].c_str() || *end != '\0' || steps < 0 || steps > 100000000) {
        return UsageError(err, "--steps needs a whole number from 0 to 100000000");
      }
    } else if (args[k] == "--replay") {
      replay = true;
    } else if (!args[k].empty() && args[k][0] == '-') {
      return UsageError(err, "unknown option " + args[k]);
    } else if (file.empty()) {
      file = args[k];
    } else {
      return UsageError(err, "more than one input given");
    }
  }
  if (file.empty()) return UsageError(err, "fingerprint needs a FILE");
  LessonPlayer player(std::filesystem::temp_directory_path().string());
  if (!OpenInPlayer(file, player, err)) return kExitUsage;
  if (replay) ReplayHeadless(player.Sim());
  player.Step(static_cast<int>(steps));
  for (const std::string& banner : player.Host().TakeBanners()) err << banner << '\n';
  out << WorldSummary(player.Sim()) << '\n' << player.Fingerprint() << '\n';
  return kExitOk;
}

// Draws a world as the view shows it, into an SVG file: after loading it (and
// replaying its history, or running it to a time) without a display.
int Picture(const std::vector<std::string>& args, std::ostream& err) {
  std::vector<std::string> files;
  double at = 0;
  long width = 800, height = 600;
  bool widthGiven = false, heightGiven = false;
  bool replay = false;
  const auto readSize = [](const std::string& text, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' && value >= 16 && value <= 20000;
  };
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--at") {
      if (++k >= args.size() || !ReadDuration(args[k], at)) {
        return UsageError(err, "--at needs a positive number of nanoseconds");
      }
    } else if (args[k] == "--width" || args[k] == "--height") {
      long& size = args[k] == "--width" ? width : height;
      (args[k] == "--width" ? widthGiven : heightGiven) = true;
      if (++k >= args.size() || !readSize(args[k], size)) {
        return UsageError(err, args[k - 1] + " needs a whole number of pixels from 16 to 20000");
      }
    } else if (args[k] == "--replay") {
      replay = true;
    } else if (!args[k].empty() && args[k][0] == '-') {
      return UsageError(err, "unknown option " + args[k]);
    } else {
      files.push_back(args[k]);
    }
  }
  if (files.size() != 2) return UsageError(err, "picture needs a FILE and an OUT.svg");
  if (std::filesystem::path(files[1]).extension() != ".svg") {
    return UsageError(err, "picture writes SVG (OUT.svg); the desktop program exports PNG");
  }
  LessonPlayer player(std::filesystem::temp_directory_path().string());
  if (!OpenInPlayer(files[0], player, err)) return kExitUsage;
  if (replay) ReplayHeadless(player.Sim());
  while (player.Sim().ElapsedTime() < at - 1e-6 * player.Sim().Params().deltatime) player.Step(1);
  for (const std::string& banner : player.Host().TakeBanners()) err << banner << '\n';
  // One side given: the other follows the world's own shape, with no bands.
  const double aspect = player.WorldAspect();
  if (widthGiven && !heightGiven)
    height = std::clamp(std::lround(static_cast<double>(width) / aspect), 16L, 20000L);
  if (heightGiven && !widthGiven)
    width = std::clamp(std::lround(static_cast<double>(height) * aspect), 16L, 20000L);
  player.SetViewSize(static_cast<int>(width), static_cast<int>(height));
  SvgCanvas canvas(static_cast<int>(width), static_cast<int>(height));
  player.Draw(canvas);
  return WriteWhole(files[1], canvas.Document(), err);
}

// Writes one HTML file that plays the lesson in a browser with nothing else:
// the page, the engine and the lesson inside.
int ExportWeb(const std::vector<std::string>& args, std::ostream& err) {
  std::vector<std::string> files;
  std::string webBuild = DefaultWebBuildFolder();
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--web-build") {
      if (++k >= args.size()) return UsageError(err, "--web-build needs a folder");
      webBuild = args[k];
    } else if (!args[k].empty() && args[k][0] == '-') {
      return UsageError(err, "unknown option " + args[k]);
    } else {
      files.push_back(args[k]);
    }
  }
  if (files.size() != 2) return UsageError(err, "export-web needs a LESSON and an OUT.html");
  const std::optional<std::string> lesson = ReadDocument(files[0], err);
  if (!lesson) return kExitUsage;
  std::string error;
  const std::optional<std::string> page = WebPageOfLesson(
      *lesson, std::filesystem::path(files[0]).filename().string(), webBuild, error);
  if (!page) {
    err << "talvex-cli: " << error << '\n';
    return kExitFailed;
  }
  return WriteWhole(files[1], *page, err);
}

// The command reference: all of it in short, one word in full, or the page
// of the desktop program's help.
int Help(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() >= 2 && args[1] == "--html") {
    if (args.size() > 3) return UsageError(err, "help --html takes at most one file");
    if (args.size() == 2) {
      out << ReferenceHtml();
      return kExitOk;
    }
    // Written whole or not at all, so a failed build leaves no half page.
    return WriteWhole(args[2], ReferenceHtml(), err);
  }
  if (args.size() > 2) return UsageError(err, "help takes at most one word");
  const std::string word = args.size() == 2 ? args[1] : std::string();
  const std::string text = ReferenceText(word);
  if (text.empty()) {
    err << "talvex-cli: no command, kind or keyword called " << word << '\n';
    return kExitFailed;
  }
  out << text;
  return kExitOk;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  if (args.empty()) return UsageError(err, "no command given");
  if (args[0] == "exec") return Exec(args, in, out, err);
  if (args[0] == "quantities") return Quantities(args, out, err);
  if (args[0] == "run") return Run(args, out, err);
  if (args[0] == "replay") return Replay(args, out, err);
  if (args[0] == "fingerprint") return Fingerprint(args, out, err);
  if (args[0] == "export-web") return ExportWeb(args, err);
  if (args[0] == "picture") return Picture(args, err);
  if (args[0] == "help") return Help(args, out, err);
  if (args[0] == "--help" || args[0] == "-h") {
    out << kUsage;
    return kExitOk;
  }
  return UsageError(err, "unknown command " + args[0]);
}

}  // namespace talvex
