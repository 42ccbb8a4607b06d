// The functions the editor page calls (through Module.ccall): the program's
// front-end core for one world, behind a plain C interface. What a person
// sees is described in JSON; texts are returned as UTF-8 owned here until
// the next call.
#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sim.h"
#include "engine/world_dialog_values.h"
#include "session/document_session.h"
#include "session/fingerprint.h"
#include "session/forms.h"
#include "session/json_text.h"
#include "session/page_editor.h"
#include "web_canvas.h"

namespace {

using talvex::PageEditor;

// The bodies below become one line of JavaScript: no comments in them, and
// no reformatting.
// clang-format off
// A picture of the view at a scale, as PNG bytes in the module's heap.
EM_JS(int, PngOfView, (double scale, int* length), {
  const bytes = Module.talvexPng ? Module.talvexPng(scale) : null;
  if (!bytes) return 0;
  const at = _malloc(bytes.length);
  HEAPU8.set(bytes, at);
  HEAP32[length >> 2] = bytes.length;
  return at;
});

// What time it is, and how the person's locale writes it.
EM_JS(double, NowInBrowser, (), { return Date.now(); });
EM_JS(void, TimeTextInBrowser, (double ms, char* out, int size), {
  stringToUTF8(new Date(ms).toLocaleString(), out, size);
});
// clang-format on

struct Page {
  std::unique_ptr<PageEditor> editor;
  double pixelsPerInch = 96;
  std::string text;
};

Page& ThePage() {
  static Page page;
  return page;
}

void Start(const std::string& tab) {
  Page& page = ThePage();
  page.editor = std::make_unique<PageEditor>("/documents", nullptr, tab);
  page.editor->pngPicture = [](double scale) -> std::optional<std::string> {
    int length = 0;
    auto* bytes = reinterpret_cast<char*>(PngOfView(scale, &length));
    if (bytes == nullptr) return std::nullopt;
    std::string png(bytes, static_cast<size_t>(length));
    std::free(bytes);
    return png;
  };
  talvex::MirroredCopies& copies = page.editor->Copies();
  copies.now = [] { return static_cast<int64_t>(NowInBrowser()); };
  copies.timeText = [](int64_t ms) {
    char text[128] = {};
    TimeTextInBrowser(static_cast<double>(ms), text, sizeof text);
    return std::string(text);
  };
}

PageEditor& Editor() {
  if (!ThePage().editor) Start("tab");
  return *ThePage().editor;
}

const char* Hand(std::string text) {
  Page& page = ThePage();
  page.text = std::move(text);
  return page.text.c_str();
}

talvex::web::WebCanvas View() { return talvex::web::WebCanvas(0, ThePage().pixelsPerInch); }

talvex::MouseInput At(int x, int y, int shift, int ctrl) { return {x, y, shift != 0, ctrl != 0}; }

std::vector<bool> Flags(const std::string& text) {
  std::vector<bool> flags;
  std::stringstream in(text);
  std::string flag;
  while (std::getline(in, flag, ',')) flags.push_back(flag == "1");
  return flags;
}

}  // namespace

extern "C" {

// The page starts its program: tab is a name no other open page has.
EMSCRIPTEN_KEEPALIVE void tv_ed_start(const char* tab) { Start(tab); }
EMSCRIPTEN_KEEPALIVE void tv_ed_new() { Editor().NewWorld(); }

// A copy of unsaved work the browser's storage held at start.
EMSCRIPTEN_KEEPALIVE void tv_ed_found_copy(const char* key, const char* path, double keptAt,
                                           const char* keptAtText, const char* text, int held) {
  Editor().Copies().Found({key, path, static_cast<int64_t>(keptAt), keptAtText}, text, held != 0);
}
EMSCRIPTEN_KEEPALIVE void tv_ed_offer_recovery() { Editor().OfferRecovery(); }

// A file's bytes, handed over in the heap: {"path":…} or {"problem":…}.
EMSCRIPTEN_KEEPALIVE const char* tv_ed_put(const char* bytes, int length, const char* name) {
  const PageEditor::PutFile put =
      Editor().Put(std::string_view(bytes, static_cast<size_t>(length)), name);
  talvex::JsonText json;
  json.BeginObject().Member("path", put.path).Member("problem", put.problem).EndObject();
  return Hand(json.Text());
}
// Opens at once (the page's start), or after asking about unsaved changes.
EMSCRIPTEN_KEEPALIVE int tv_ed_open_now(const char* path) { return Editor().OpenDocument(path); }
EMSCRIPTEN_KEEPALIVE void tv_ed_open(const char* path) { Editor().OpenFile(path); }
EMSCRIPTEN_KEEPALIVE void tv_ed_offer_unlock() { Editor().OfferUnlock(); }
EMSCRIPTEN_KEEPALIVE int tv_ed_modified() { return Editor().Modified(); }
EMSCRIPTEN_KEEPALIVE int tv_ed_student_lesson() { return Editor().Sim().StudentLesson(); }

EMSCRIPTEN_KEEPALIVE const char* tv_ed_menus() { return Hand(Editor().MenusJson()); }
EMSCRIPTEN_KEEPALIVE void tv_ed_perform(int item) {
  Editor().Perform(static_cast<talvex::MenuItem>(item));
}
EMSCRIPTEN_KEEPALIVE void tv_ed_submenu(int submenu, const char* key) {
  Editor().PerformSubmenu(static_cast<talvex::Submenu>(submenu), key);
}

EMSCRIPTEN_KEEPALIVE void tv_ed_resize(int width, int height, double devicePixelRatio) {
  ThePage().pixelsPerInch = 96 * devicePixelRatio;
  Editor().pixelsPerInch = 96 * devicePixelRatio;
  Editor().SetViewSize(width, height);
}
EMSCRIPTEN_KEEPALIVE double tv_ed_aspect() { return Editor().WorldAspect(); }
EMSCRIPTEN_KEEPALIVE void tv_ed_draw() {
  talvex::web::WebCanvas canvas = View();
  Editor().Draw(canvas);
}
EMSCRIPTEN_KEEPALIVE const char* tv_ed_status(int blinkShown) {
  return Hand(Editor().StatusLine(blinkShown != 0));
}
// kind: 0 press, 1 move, 2 release, 3 double-click; device pixels. Returns the cursor.
EMSCRIPTEN_KEEPALIVE int tv_ed_mouse(int kind, int x, int y, int shift, int ctrl) {
  const talvex::web::WebCanvas view = View();
  Editor().Mouse(static_cast<PageEditor::MouseKind>(kind), view, At(x, y, shift, ctrl));
  return static_cast<int>(Editor().Cursor(view, At(x, y, shift, ctrl)));
}
EMSCRIPTEN_KEEPALIVE int tv_ed_right(int x, int y, int shift, int ctrl) {
  return Editor().RightButton(View(), At(x, y, shift, ctrl));
}
EMSCRIPTEN_KEEPALIVE int tv_ed_key(const char* name) { return Editor().Key(name); }

EMSCRIPTEN_KEEPALIVE const char* tv_ed_console() { return Hand(Editor().ConsoleJson()); }
EMSCRIPTEN_KEEPALIVE const char* tv_ed_submit(const char* line) {
  const talvex::ConsoleSubmission done = Editor().Submit(line);
  talvex::JsonText json;
  json.BeginObject().Member("clear", done.clearEntry).Member("status", done.status).EndObject();
  return Hand(json.Text());
}
EMSCRIPTEN_KEEPALIVE const char* tv_ed_entry() {
  const talvex::ConsoleEntryState entry = Editor().Entry();
  talvex::JsonText json;
  json.BeginObject()
      .Member("enabled", entry.enabled)
      .Member("placeholder", entry.placeholder)
      .EndObject();
  return Hand(json.Text());
}
EMSCRIPTEN_KEEPALIVE void tv_ed_entry_focus(int focused, int canUndo, int canRedo) {
  Editor().SetEntryFocused(focused != 0, canUndo != 0, canRedo != 0);
}
EMSCRIPTEN_KEEPALIVE void tv_ed_console_shown(int shown) { Editor().SetConsoleShown(shown != 0); }

EMSCRIPTEN_KEEPALIVE int tv_ed_tick() { return Editor().Tick(); }
EMSCRIPTEN_KEEPALIVE const char* tv_ed_news() { return Hand(Editor().TakeNewsJson()); }

// ---- Requests waiting for the person ------------------------------------------

EMSCRIPTEN_KEEPALIVE const char* tv_ed_waiting() {
  std::string ids;
  for (const int id : Editor().Requests().Waiting()) {
    if (!ids.empty()) ids += ',';
    ids += std::to_string(id);
  }
  return Hand(ids);
}
EMSCRIPTEN_KEEPALIVE const char* tv_ed_describe(int id) {
  return Hand(Editor().Requests().Describe(id));
}
EMSCRIPTEN_KEEPALIVE const char* tv_ed_edit(int id, int field, const char* text) {
  return Hand(Editor().Requests().Edit(id, static_cast<size_t>(field), text).value_or(""));
}
EMSCRIPTEN_KEEPALIVE void tv_ed_press(int id, int field) {
  Editor().Requests().Press(id, static_cast<size_t>(field));
}
// Draws a form's preview on the page's canvas number 1, of width by height device pixels.
EMSCRIPTEN_KEEPALIVE void tv_ed_preview(int id, int field, int width, int height) {
  talvex::web::WebCanvas canvas(1, ThePage().pixelsPerInch);
  Editor().Requests().DrawPreview(id, static_cast<size_t>(field), canvas, canvas.ToLogical({0, 0}),
                                  canvas.ToLogical({width, height}));
}
EMSCRIPTEN_KEEPALIVE void tv_ed_choose_lines(int id, const char* flags) {
  Editor().Requests().ChooseLines(id, Flags(flags));
}
EMSCRIPTEN_KEEPALIVE void tv_ed_act(int id, int action) {
  Editor().Requests().Act(id, static_cast<size_t>(action));
}
EMSCRIPTEN_KEEPALIVE void tv_ed_option(int id, int on) {
  Editor().Requests().SetOption(id, on != 0);
}
EMSCRIPTEN_KEEPALIVE void tv_ed_pair(int id, int first, int second) {
  Editor().Requests().ChoosePair(id, first, second);
}
EMSCRIPTEN_KEEPALIVE void tv_ed_next_pair(int id) { Editor().Requests().NextPair(id); }
EMSCRIPTEN_KEEPALIVE void tv_ed_make_active(int id, int entry) {
  Editor().Requests().MakeActive(id, entry);
}
EMSCRIPTEN_KEEPALIVE void tv_ed_details(int id, int entry) {
  Editor().Requests().EditDetails(id, entry);
}
EMSCRIPTEN_KEEPALIVE const char* tv_ed_control(int id, int record, const char* field,
                                               const char* text) {
  return Hand(Editor().Requests().EditControl(id, record, field, text).value_or(""));
}
EMSCRIPTEN_KEEPALIVE void tv_ed_monitor_type(int id) { Editor().Requests().EditMonitorType(id); }
EMSCRIPTEN_KEEPALIVE int tv_ed_close(int id, int accepted) {
  return Editor().Requests().Close(id, accepted != 0);
}
EMSCRIPTEN_KEEPALIVE void tv_ed_answer(int id, int index) { Editor().Requests().Answer(id, index); }
// A file named (save) or put in place (open); "" when cancelled.
EMSCRIPTEN_KEEPALIVE void tv_ed_answer_file(int id, const char* path) {
  const std::string chosen(path);
  Editor().Requests().AnswerFile(id, chosen.empty() ? std::nullopt : std::optional(chosen));
}

EMSCRIPTEN_KEEPALIVE int tv_ed_running() {
  return Editor().Sim().GetRunState() == talvex::RunState::Running;
}
// Where a point of the world (nm) is drawn, in device pixels of the view: "[x,y]".
EMSCRIPTEN_KEEPALIVE const char* tv_ed_world_to_device(double x, double y) {
  const talvex::LogicalPoint p = View().ToDevice(Editor().Sim().Mapping().ToView(x, y));
  return Hand("[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]");
}

// Every form the program has, one on another with its defaults: a gallery
// for looking at them, and for the tests that answer each in the page.
EMSCRIPTEN_KEEPALIVE void tv_ed_every_form() {
  for (const auto& request : talvex::EveryFormRequest()) {
    Editor().Requests().AddDialog(request, [] {});
  }
  // And the list choosers, empty.
  talvex::PageRequests& requests = Editor().Requests();
  requests.AddDialog(talvex::DialogRequest::Owning(talvex::QuantityChoice{}), [] {});
  requests.AddDialog(talvex::DialogRequest::Owning(talvex::ResolveSelectionRequest{}), [] {});
  requests.AddDialog(talvex::DialogRequest::Owning(talvex::TypeDeletionRequest{}), [] {});
}

EMSCRIPTEN_KEEPALIVE const char* tv_ed_save_text() {
  std::ostringstream text;
  Editor().Sim().WriteScript(text);
  return Hand(text.str());
}
EMSCRIPTEN_KEEPALIVE const char* tv_ed_summary() {
  return Hand(talvex::WorldSummary(Editor().Sim()));
}
EMSCRIPTEN_KEEPALIVE const char* tv_ed_fingerprint() {
  return Hand(talvex::FingerprintLine(Editor().Sim()));
}

}  // extern "C"
