// The functions the page calls (through Module.ccall): the lesson player
// behind a plain C interface, texts returned as UTF-8 owned here until the
// next call.
#include <cmath>
#include <emscripten.h>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/history_replay.h"
#include "engine/sim.h"
#include "engine/view_mouse.h"
#include "model/hot_spot.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "session/fingerprint.h"
#include "session/lesson_player.h"
#include "session/view_fit.h"
#include "web_canvas.h"

namespace {

using talvex::LessonPlayer;

constexpr const char* kExportFolder = "/exports";
// Separates the entries of a list returned as one text (banners, texts).
constexpr char kSeparator = '\x1e';

struct Page {
  std::unique_ptr<LessonPlayer> player;
  double pixelsPerInch = 96;
  std::string text;  // the last text handed to the page
};

Page& ThePage() {
  static Page page;
  if (!page.player) {
    std::filesystem::create_directories(kExportFolder);
    page.player = std::make_unique<LessonPlayer>(kExportFolder);
  }
  return page;
}

const char* Hand(std::string text) {
  Page& page = ThePage();
  page.text = std::move(text);
  return page.text.c_str();
}

template <class List>
const char* HandList(const List& list) {
  std::string joined;
  for (const auto& entry : list) {
    if (!joined.empty()) joined += kSeparator;
    joined += entry;
  }
  return Hand(std::move(joined));
}

talvex::web::WebCanvas View() { return talvex::web::WebCanvas(0, ThePage().pixelsPerInch); }

}  // namespace

extern "C" {

// A file's bytes, handed over in the module's heap: a lesson may be
// megabytes, far more than the stack holds. Returns why it is no lesson, or
// nothing when it opened.
EMSCRIPTEN_KEEPALIVE const char* tv_open(const char* bytes, int length, const char* name) {
  const std::optional<std::string> problem =
      ThePage().player->Open(std::string_view(bytes, static_cast<size_t>(length)), name);
  return Hand(problem.value_or(std::string()));
}
EMSCRIPTEN_KEEPALIVE int tv_waits_for_run() { return ThePage().player->WaitsForRun(); }
EMSCRIPTEN_KEEPALIVE double tv_world_aspect() { return ThePage().player->WorldAspect(); }
EMSCRIPTEN_KEEPALIVE int tv_slider_count() { return ThePage().player->SliderCount(); }
EMSCRIPTEN_KEEPALIVE const char* tv_slider_label(int index) {
  return Hand(ThePage().player->SliderLabel(index));
}
EMSCRIPTEN_KEEPALIVE int tv_nudge_slider(int index, double fractionOfScale) {
  return ThePage().player->NudgeSlider(index, fractionOfScale);
}
EMSCRIPTEN_KEEPALIVE int tv_autorun_offered() { return ThePage().player->AutorunOffered(); }
EMSCRIPTEN_KEEPALIVE void tv_answer_autorun(int play) {
  ThePage().player->AnswerAutorun(play != 0);
}
EMSCRIPTEN_KEEPALIVE void tv_restart() { ThePage().player->Restart(); }

// The view fitted into a room of the page (CSS pixels), as "width height".
EMSCRIPTEN_KEEPALIVE const char* tv_fit_view(double roomWidth, double roomHeight, double aspect,
                                             double zoom) {
  const talvex::ViewFit fit = talvex::FitView(roomWidth, roomHeight, aspect, zoom);
  return Hand(std::to_string(fit.width) + " " + std::to_string(fit.height));
}
EMSCRIPTEN_KEEPALIVE double tv_change_zoom(double zoom, double change, double roomWidth,
                                           double roomHeight, double aspect) {
  return talvex::ChangeZoom(zoom, change, roomWidth, roomHeight, aspect);
}

// The view's size in CSS pixels and the device pixels per CSS pixel.
EMSCRIPTEN_KEEPALIVE void tv_resize(int width, int height, double devicePixelRatio) {
  ThePage().pixelsPerInch = 96 * devicePixelRatio;
  ThePage().player->SetViewSize(width, height);
}

// One idle turn; returns whether the world wants more.
EMSCRIPTEN_KEEPALIVE int tv_tick() { return ThePage().player->Tick() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void tv_step(int n) { ThePage().player->Step(n); }
EMSCRIPTEN_KEEPALIVE void tv_run_or_stop() { ThePage().player->RunOrStop(); }
EMSCRIPTEN_KEEPALIVE int tv_running() { return ThePage().player->Running(); }
EMSCRIPTEN_KEEPALIVE void tv_key(int key) { ThePage().player->Key(key); }
// A key by its browser name: "" when the page keeps it, otherwise "1" and
// what to announce after a tab.
EMSCRIPTEN_KEEPALIVE const char* tv_press_key(const char* name) {
  const LessonPlayer::KeyAnswer answer = ThePage().player->PressKey(name);
  return Hand(answer.handled ? "1\t" + answer.announce : std::string());
}
EMSCRIPTEN_KEEPALIVE int tv_waiting_at_pause() { return ThePage().player->WaitingAtPause(); }
EMSCRIPTEN_KEEPALIVE int tv_replay_state() {
  return static_cast<int>(ThePage().player->Sim().History().State());
}
EMSCRIPTEN_KEEPALIVE void tv_replay_headless() { talvex::ReplayHeadless(ThePage().player->Sim()); }

EMSCRIPTEN_KEEPALIVE void tv_draw() {
  talvex::web::WebCanvas canvas = View();
  ThePage().player->Draw(canvas);
}
EMSCRIPTEN_KEEPALIVE const char* tv_status(int blinkShown) {
  return Hand(ThePage().player->StatusLine(blinkShown != 0));
}
EMSCRIPTEN_KEEPALIVE const char* tv_texts() { return HandList(ThePage().player->TextboxTexts()); }

EMSCRIPTEN_KEEPALIVE double tv_quantity(const char* name) {
  return ThePage().player->Quantity(name).value_or(std::numeric_limits<double>::quiet_NaN());
}
EMSCRIPTEN_KEEPALIVE int tv_set_quantity(const char* name, double value) {
  return ThePage().player->SetQuantity(name, value);
}

// kind: 0 press, 1 move, 2 release; device pixels of the lesson's canvas.
// Returns the cursor the view asks for (a talvex::ViewCursor).
EMSCRIPTEN_KEEPALIVE int tv_mouse(int kind, int x, int y) {
  LessonPlayer& player = *ThePage().player;
  const talvex::web::WebCanvas view = View();
  if (kind == 0) player.MouseDown(view, x, y);
  if (kind == 1) player.MouseMove(view, x, y);
  if (kind == 2) player.MouseUp(view, x, y);
  return static_cast<int>(player.Cursor(view, x, y));
}

// The clickable areas (a slider's knob and value box, a graph's buttons) in
// device pixels: type name, code, left, top, right, bottom, apart by <US>.
EMSCRIPTEN_KEEPALIVE const char* tv_hot_spots() {
  std::vector<std::string> areas;
  for (const talvex::HotSpot* spot : ThePage().player->Sim().HotSpots()) {
    char area[96];
    std::snprintf(area, sizeof area, "\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d", spot->Code(), spot->left,
                  spot->top, spot->right, spot->bottom);
    areas.push_back(spot->Owner()->Type()->Name() + area);
  }
  return HandList(areas);
}

EMSCRIPTEN_KEEPALIVE const char* tv_take_banners() {
  return HandList(ThePage().player->TakeBanners());
}
EMSCRIPTEN_KEEPALIVE const char* tv_take_exports() {
  return HandList(ThePage().player->Host().TakeExports());
}
// A slider's value box was clicked: "quantity<RS>current<RS>minimum<RS>maximum<RS>units".
EMSCRIPTEN_KEEPALIVE const char* tv_take_value_request() {
  const auto request = ThePage().player->Host().TakeValueRequest();
  if (!request) return Hand({});
  return HandList(std::initializer_list<std::string>{
      request->quantity, std::to_string(request->current), std::to_string(request->minimum),
      std::to_string(request->maximum), request->units});
}

EMSCRIPTEN_KEEPALIVE const char* tv_save_text() { return Hand(ThePage().player->SaveText()); }
EMSCRIPTEN_KEEPALIVE const char* tv_fingerprint() { return Hand(ThePage().player->Fingerprint()); }
EMSCRIPTEN_KEEPALIVE const char* tv_summary() {
  return Hand(talvex::WorldSummary(ThePage().player->Sim()));
}

}  // extern "C"
