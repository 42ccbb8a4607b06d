/*
 * Runs one lesson in a world of its own for a page to show and steer. Load builds a fresh world
 * and mouse handler from the lesson's text, and Restart repeats that from the kept copy. Tick
 * advances the world in idle turns and Step by a fixed number of steps, while keys, sliders and
 * mouse calls act on the same world. An autorun found at loading is held as an offer until
 * AnswerAutorun settles it.
 */
#include "session/lesson_player.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sstream>

#include "engine/document_text.h"
#include "engine/menu_commands.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "engine/world_view.h"
#include "model/kind_cast.h"
#include "model/kinds.h"
#include "model/quantity.h"
#include "objects/graph.h"
#include "objects/slider.h"
#include "objects/text_segments.h"
#include "objects/textbox.h"
#include "platform/clock.h"
#include "script/text_format.h"
#include "session/fingerprint.h"
#include "session/idle_turn.h"
#include "session/view_fit.h"

namespace talvex {
namespace {}  // namespace

// Ends when the replay goes idle or once 1000 ns of simulated time have passed since it began, so
// a lesson that runs on without end still returns. Recording is switched off first and stays off
// afterwards.
void ReplayHeadless(CSim& sim, bool fast) {
  sim.History().SetRecording(false);
  sim.History().ReplayFromStart();
  if (fast) sim.History().FastForward();
  const double start = sim.ElapsedTime();
  constexpr double kLimit = 1000;  // ns
  while (sim.History().State() != ReplayState::Idle && sim.ElapsedTime() - start < kLimit) {
    sim.History().HeadlessStep();
  }
}

LessonPlayer::LessonPlayer(std::string exportFolder, Clock* clock)
    : m_host(std::move(exportFolder)), m_clock(clock) {
  // A world exists from the start, so methods that dereference m_sim work before the first Load.
  m_sim = std::make_unique<CSim>(&m_host, m_clock);
  m_mouse = std::make_unique<ViewMouse>(*m_sim);
}

LessonPlayer::~LessonPlayer() = default;

void LessonPlayer::Load(std::string_view text, std::string_view name) {
  // Restart passes m_text and m_name themselves as views; the temporary string takes its copy
  // before the member is overwritten.
  m_text = std::string(text);
  m_name = std::string(name);
  // The mouse handler was built on the old world, so it goes first. That world is then destroyed
  // before the random reset, and the new one is created after it.
  m_mouse.reset();
  m_currentSlider = 0;
  m_sim.reset();
  ResetRandom();  // as a program that has just started
  m_host.SetTitle(m_name);
  m_sim = std::make_unique<CSim>(&m_host, m_clock);
  m_mouse = std::make_unique<ViewMouse>(*m_sim);
  // The new world knows nothing of the page's size yet, so the remembered one is applied before
  // the script loads.
  SetViewSize(m_viewWidth, m_viewHeight);
  m_sim->LoadScriptText(m_text);
  // The host answered the autorun offer No; the front end asks the person.
  m_autorunOffered = m_sim->Params().autorun != 0;
  if (m_autorunOffered) m_host.DropQuestions();
  m_playing = false;
}

// Bytes that cannot be decoded return a message and leave the current lesson in place.
std::optional<std::string> LessonPlayer::Open(std::string_view bytes, std::string_view name) {
  std::string why;
  const std::optional<std::string> text = DocumentFromBytes(bytes, why);
  if (!text) {
    return std::string(name) + " is not a lesson: " + why;
  }
  Load(*text, name);
  return std::nullopt;
}

// True for a world with objects that is stopped at time zero, with no autorun offer open, none
// accepted since loading and no replay under way: nothing will move until someone starts it.
bool LessonPlayer::WaitsForRun() const {
  return !m_autorunOffered && !m_playing && m_sim->GetRunState() == RunState::Stopped &&
         m_sim->ElapsedTime() == 0 && m_sim->ObjectCount() > 0 &&
         m_sim->History().State() == ReplayState::Idle;
}

// The qualifier is needed: a bare WorldAspect would find this method instead of the free function.
double LessonPlayer::WorldAspect() const { return talvex::WorldAspect(*m_sim); }

namespace {

// The sliders in type order, then by their order in the type.
std::vector<CSlider*> Sliders(const CSim& sim) {
  std::vector<CSlider*> sliders;
  for (int t = 0; t < sim.TypeCount(); ++t) {
    const CObjType* type = sim.TypeAt(t);
    if (type->Category() != kSlider) continue;
    for (CSimObject* object : type->Objects()) sliders.push_back(KindCast<CSlider>(object));
  }
  return sliders;
}

}  // namespace

int LessonPlayer::SliderCount() const { return static_cast<int>(Sliders(*m_sim).size()); }

// The index counts in the order of Sliders, which is gathered anew at each call, so an index may
// point elsewhere once sliders come or go. Out of range gives an empty label.
std::string LessonPlayer::SliderLabel(int index) const {
  const std::vector<CSlider*> sliders = Sliders(*m_sim);
  if (index < 0 || index >= static_cast<int>(sliders.size())) return {};
  const CSlider& slider = *sliders[static_cast<size_t>(index)];
  return (slider.hasTitle && !slider.title.empty() ? slider.title : slider.data.name) + ": " +
         slider.displayText;
}

// The fraction is of the whole scale: from 50 on a scale of 0 to 200, 0.1 asks for 70. Taking min
// and max first makes a positive fraction raise the value on a reversed scale too, and clamping
// after the rounding keeps the result within the ends. False when the index is out of range, the
// slider is unbound or the set command fails.
bool LessonPlayer::NudgeSlider(int index, double fractionOfScale) {
  const std::vector<CSlider*> sliders = Sliders(*m_sim);
  if (index < 0 || index >= static_cast<int>(sliders.size())) return false;
  CSlider& slider = *sliders[static_cast<size_t>(index)];
  slider.UpdateBinding();
  if (!slider.data.Bound()) return false;
  const double low = std::min(slider.scaleMin, slider.scaleMax);
  const double high = std::max(slider.scaleMin, slider.scaleMax);
  const double value = std::clamp(
      slider.RoundToScale(slider.shownValue + fractionOfScale * (high - low)), low, high);
  return SetQuantity(slider.data.name, value);
}

std::vector<std::string> LessonPlayer::TakeBanners() {
  std::vector<std::string> banners = m_host.TakeBanners();
  for (std::string& banner : banners) banner = ForThePage(std::move(banner));
  return banners;
}

// Rewords desktop phrases for a page, which has no menus or console.
std::string LessonPlayer::ForThePage(std::string text) {
  static const std::pair<std::string_view, std::string_view> kWords[] = {
      {"Simulation > Replay Script from Start plays it", "Restart plays it"},
      {" See command console for details.",
       " Parts of the lesson may be missing: ask its author to check it."},
      {"; see command console for details.", "."},
  };
  for (const auto& [desktop, page] : kWords) {
    // The search resumes behind the inserted words, so a replacement is not itself scanned again.
    for (size_t at = text.find(desktop); at != std::string::npos;
         at = text.find(desktop, at + page.size())) {
      text.replace(at, desktop.size(), page);
    }
  }
  return text;
}

// An offer is answered once; later calls do nothing until a Load finds another autorun. m_playing
// then stays true until the next Load, even after the replay ends.
void LessonPlayer::AnswerAutorun(bool play) {
  if (!m_autorunOffered) return;
  m_autorunOffered = false;
  if (!play) return;
  m_playing = true;
  m_sim->AcceptAutorun();
}

// Load clears m_playing, so it is read beforehand. A lesson that was playing has its renewed offer
// accepted at once; otherwise the offer stands open again.
void LessonPlayer::Restart() {
  const bool wasPlaying = m_playing;
  Load(m_text, m_name);
  if (wasPlaying) AnswerAutorun(true);
}

void LessonPlayer::SetViewSize(int width, int height) {
  m_viewWidth = width, m_viewHeight = height;
  SetCssViewSize(*m_sim, width, height);
}

bool LessonPlayer::Tick() { return IdleTurn(*m_sim).stepped; }

void LessonPlayer::Step(int n) {
  if (n <= 0) return;
  // A stopped world moves for these steps, as talvex-cli run moves it.
  const RunState before = m_sim->GetRunState();
  if (before == RunState::Stopped) {
    m_sim->SetRunState(RunState::Running);
    m_sim->Stepping().Invalidate();
  }
  for (int k = 0; k < n; ++k) m_sim->Stepping().StepHeadless();
  // Only a world that was stopped at the start is put back to stopped; one already running keeps
  // whatever state the steps left it in.
  if (before == RunState::Stopped) m_sim->SetRunState(RunState::Stopped);
}

void LessonPlayer::RunOrStop() { PerformMenuCommand(*m_sim, MenuCommand::RunSimulation); }

bool LessonPlayer::Running() const { return m_sim->GetRunState() == RunState::Running; }

void LessonPlayer::Key(int key) {
  constexpr int kEscape = 27;
  m_mouse->KeyPress(key == kEscape ? ViewMouse::Key::Escape : ViewMouse::Key::Other, key);
}

// Slider keys come first and count only when there are sliders. Up and Down choose a slider, the
// other four move it by 1% or 10% of its scale, and both answer with its label for the page to
// show.
LessonPlayer::KeyAnswer LessonPlayer::PressKey(std::string_view name) {
  constexpr int kEnter = 13, kEscape = 27;
  struct Move {
    std::string_view key;
    double fraction;
  };
  static constexpr Move kMoves[] = {
      {"ArrowLeft", -0.01}, {"ArrowRight", 0.01}, {"PageDown", -0.1}, {"PageUp", 0.1}};
  const int count = SliderCount();
  if (count > 0 && (name == "ArrowUp" || name == "ArrowDown")) {
    // Adding count - 1 steps back without going negative: with three sliders, Up from 0 gives (0 +
    // 2) % 3 = 2.
    m_currentSlider = (m_currentSlider + (name == "ArrowDown" ? 1 : count - 1)) % count;
    return {true, SliderLabel(m_currentSlider)};
  }
  for (const Move& move : kMoves) {
    if (count == 0 || name != move.key) continue;
    // Sliders may have gone since the last key, so the index is brought back into range.
    m_currentSlider = std::min(m_currentSlider, count - 1);
    NudgeSlider(m_currentSlider, move.fraction);
    return {true, SliderLabel(m_currentSlider)};
  }
  if (name == "r" || name == "R") {
    RunOrStop();
  } else if (name == "Enter") {
    Key(kEnter);
  } else if (name == "Escape") {
    Key(kEscape);
  } else if (name.size() == 1 || (!name.empty() && static_cast<unsigned char>(name[0]) >= 0x80)) {
    // One character (a letter beyond ASCII is several bytes of one).
    Key(static_cast<unsigned char>(name[0]));
  } else {
    // An empty name, or a longer ASCII one such as "F5", gets the default answer.
    return {};
  }
  return {true, {}};
}

bool LessonPlayer::WaitingAtPause() const {
  return m_sim->History().State() == ReplayState::Paused;
}

void LessonPlayer::Draw(Canvas& canvas) {
  // The world goes first so that the mouse feedback lies on top of it.
  DrawWorld(*m_sim, canvas);
  m_mouse->DrawFeedback(canvas);
}

std::string LessonPlayer::StatusLine(bool blinkShown) const {
  return ForThePage(talvex::StatusLine(*m_sim, blinkShown));
}

// One entry for each textbox, in type order, empty ones included. The segments are built against
// the world as it is now, so the text is what they display at this moment.
std::vector<std::string> LessonPlayer::TextboxTexts() const {
  std::vector<std::string> texts;
  for (int t = 0; t < m_sim->TypeCount(); ++t) {
    const CObjType* type = m_sim->TypeAt(t);
    if (type->Category() != kTextbox) continue;
    for (const CSimObject* object : type->Objects()) {
      std::string text;
      const SegmentList segments = BuildSegments(KindCast<const CTextbox>(*object).text, *m_sim);
      for (const auto& segment : segments) {
        text +=
            segment->kind == TextSegment::Kind::LineBreak ? std::string("\n") : segment->display;
      }
      texts.push_back(std::move(text));
    }
  }
  return texts;
}

std::optional<double> LessonPlayer::Quantity(std::string_view name) const {
  // The method's own name hides the type here, hence the qualifier.
  const talvex::Quantity* quantity = m_sim->Quantities().Find(name);
  if (quantity == nullptr) return std::nullopt;
  return quantity->Value();
}

// Goes through the script command, as in set "name" 70. Any status but kError counts as taken.
bool LessonPlayer::SetQuantity(std::string_view name, double value) {
  const Status status = m_sim->RunCommand("set \"" + std::string(name) + "\" " + FormatG(value));
  return status != kError;
}

void LessonPlayer::MouseDown(const Canvas& view, int32_t x, int32_t y) {
  m_mouse->Press(view, MouseInput{x, y});
}

void LessonPlayer::MouseMove(const Canvas& view, int32_t x, int32_t y) {
  m_mouse->Move(view, MouseInput{x, y});
}

void LessonPlayer::MouseUp(const Canvas& view, int32_t x, int32_t y) {
  m_mouse->Release(view, MouseInput{x, y});
}

ViewCursor LessonPlayer::Cursor(const Canvas& view, int32_t x, int32_t y) {
  return m_mouse->CursorAt(view, MouseInput{x, y});
}

// Nothing when no graph type has that name or the type has no object with that id.
std::optional<std::string> LessonPlayer::GraphData(std::string_view typeName, long id) const {
  const CObjType* type = m_sim->FindType(typeName, kGraph);
  const CSimObject* object = type == nullptr ? nullptr : type->FindObject(id);
  if (object == nullptr) return std::nullopt;
  const std::time_t now = std::time(nullptr);
  return KindCast<const CGraph>(*object).ExportText(m_name, *std::localtime(&now));
}

// Writes the world as it stands now, not the text it was loaded from.
std::string LessonPlayer::SaveText() const {
  std::ostringstream text;
  m_sim->WriteScript(text);
  return text.str();
}

std::string LessonPlayer::Fingerprint() const { return FingerprintLine(*m_sim); }

}  // namespace talvex
