/*
 * Lets a browser page drive one document at a time. The page calls in with mouse, keys, menu
 * choices and ticks; the core calls back through the front-end functions, which park questions in
 * m_requests or queue orders as JSON instead of waiting. TakeNewsJson then hands the page the
 * orders, downloads, kept copies and flags gathered so far. A new document is built beside the old
 * one and swapped in by Replace, and the old session lives on until the next Tick.
 */
#include "session/page_editor.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/document_text.h"
#include "engine/file_write.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "engine/world_view.h"
#include "session/document_session.h"
#include "session/help_address.h"
#include "session/idle_turn.h"
#include "session/json_text.h"
#include "session/lesson_player.h"
#include "session/recovery_offer.h"
#include "session/ui_text.h"
#include "session/view_fit.h"

namespace talvex {
namespace {

// The keys of the platform's standard items, as a browser on Linux,
// Windows and ChromeOS writes them.
std::string_view StandardKeyText(StandardKey key) {
  switch (key) {
    case StandardKey::None: return {};
    case StandardKey::New: return "Ctrl+N";
    case StandardKey::Open: return "Ctrl+O";
    case StandardKey::Save: return "Ctrl+S";
    case StandardKey::Print: return "Ctrl+P";
    case StandardKey::Undo: return "Ctrl+Z";
    case StandardKey::Redo: return "Ctrl+Shift+Z";
    case StandardKey::Cut: return "Ctrl+X";
    case StandardKey::Copy: return "Ctrl+C";
    case StandardKey::Paste: return "Ctrl+V";
    case StandardKey::Help: return "F1";
  }
  return {};
}

// The standard key comes first and the row's own keys follow after a comma: Redo with "Ctrl+Y" in
// its row would read "Ctrl+Shift+Z, Ctrl+Y".
std::string KeysOf(const MenuRow& row) {
  std::string keys(StandardKeyText(row.standardKey));
  if (!row.keys.empty()) {
    if (!keys.empty()) keys += ", ";
    keys += row.keys;
  }
  return keys;
}

std::string_view StyleName(ConsoleLineStyle style) {
  switch (style) {
    case ConsoleLineStyle::Command: return "command";
    case ConsoleLineStyle::Message: return "message";
    case ConsoleLineStyle::Current: return "current";
  }
  return "command";
}

std::string_view EditName(EntryEdit edit) {
  switch (edit) {
    case EntryEdit::Undo: return "undo";
    case EntryEdit::Redo: return "redo";
    case EntryEdit::Cut: return "cut";
    case EntryEdit::Copy: return "copy";
    case EntryEdit::Paste: return "paste";
  }
  return "undo";
}

constexpr MenuName kMenus[] = {MenuName::File,   MenuName::Edit,       MenuName::View,
                               MenuName::Object, MenuName::Simulation, MenuName::Window,
                               MenuName::Help};

}  // namespace

PageEditor::PageEditor(std::string documentFolder, Clock* clock, std::string tab)
    : m_folder(std::move(documentFolder)),
      m_clock(clock),
      m_host(m_requests),
      m_copies(std::move(tab)) {
  // Both callbacks are set before NewWorld below, since the first session is built around m_host.
  // Until then m_hearing and m_session are null, hence the two checks.
  m_host.onModified = [this](bool modified) {
    if (m_hearing != nullptr) m_hearing->SetModified(modified);
  };
  m_host.title = [this] { return m_session ? m_session->Title() : std::string(); };
  std::error_code ignored;
  std::filesystem::create_directories(m_folder, ignored);
  NewWorld();
}

PageEditor::~PageEditor() {
  // The world's pending dialogs hold completions into it: they go first.
  m_requests.Clear();
}

CSim& PageEditor::Sim() { return m_session->Sim(); }

// Sends the host's modified news to the new session before it is installed, so that loading it
// does not mark the current document. The caller must finish with Replace or, on failure, point
// m_hearing back at m_session, or it would outlive its session.
std::unique_ptr<DocumentSession> PageEditor::NewSession() {
  auto session = std::make_unique<DocumentSession>(&m_host, m_clock);
  m_hearing = session.get();
  return session;
}

// Requests numbered below firstOwnRequest belong to the old world and are dropped; those the new
// session raised while loading stay. If the next number was 7 before loading, 6 goes and 7 stays.
// An empty restoredKey means the document does not come from a kept copy.
void PageEditor::Replace(std::unique_ptr<DocumentSession> session, int firstOwnRequest,
                         const std::string& restoredKey) {
  m_requests.DropOlderThan(firstOwnRequest);
  // The mouse handler works on the old session's world, so it goes before that session is retired
  // and is built again once the new one is in place.
  m_mouse.reset();
  if (m_session) {
    m_keeping.Closed(m_session.get());
    // A completion of the old world may be running (its close question said
    // yes): the old session goes at the next idle turn, not under its feet.
    m_retired.push_back(std::move(m_session));
  }
  m_session = std::move(session);
  m_hearing = m_session.get();
  if (restoredKey.empty()) {
    m_keeping.Follow(*m_session);
  } else {
    m_keeping.Adopt(*m_session, restoredKey);
  }
  m_mouse = std::make_unique<ViewMouse>(m_session->Sim());
  // A fresh watch and a zero count forget the old world's console, so that ConsoleJson sends the
  // new world's lines from the first.
  m_watch = ConsoleWatch();
  m_consoleSent = 0;
  SetViewSize(m_viewWidth, m_viewHeight);
  m_host.RequestRedraw();
  m_menusChanged = true;
}

void PageEditor::NewWorld() {
  ResetRandom();  // each tab is a program of its own, started afresh
  // Taken before the session is built, so that anything it asks meanwhile gets this number or a
  // higher one and survives Replace.
  const int first = m_requests.NextId();
  Replace(NewSession(), first);
}

bool PageEditor::OpenDocument(const std::string& path) {
  ResetRandom();
  const int first = m_requests.NextId();
  std::unique_ptr<DocumentSession> session = NewSession();
  // A failed load leaves the current document in place: m_hearing returns to it, and the requests
  // numbered from first on, raised during the load, are dropped while the failed session still
  // exists.
  if (!session->Open(path)) {
    m_hearing = m_session.get();
    m_requests.DropFrom(first);
    return false;
  }
  Replace(std::move(session), first);
  return true;
}

void PageEditor::OfferRecovery() {
  talvex::OfferRecovery(*this, m_keeping, [this](const KeptCopy& copy) {
    // A kept copy opens much like a file, but its text comes from m_copies, and its key goes to
    // Replace so that the keeping adopts that copy. When the text is gone or does not load, the
    // current document stays.
    const std::optional<std::string> text = m_copies.Read(copy.key);
    if (!text) return false;
    const int first = m_requests.NextId();
    std::unique_ptr<DocumentSession> session = NewSession();
    if (!session->RestoreText(*text, copy.originalPath, copy.keptAtMs)) {
      m_hearing = m_session.get();
      m_requests.DropFrom(first);
      return false;
    }
    Replace(std::move(session), first, copy.key);
    return true;
  });
}

PageEditor::PutFile PageEditor::Put(std::string_view bytes, std::string_view name) {
  // Only the last part of the name counts, so "lessons/a.vxw" is written as "a.vxw" directly in
  // m_folder. The file is stored and its path returned; opening it takes another call.
  std::string base = std::filesystem::path(std::string(name)).filename().string();
  if (base.empty() || base == "." || base == "..") base = "lesson.vxw";
  std::string why;
  const std::optional<std::string> text = DocumentFromBytes(bytes, why);
  if (!text) return {{}, UiTextWith("%1 is not a lesson: %2", {base, why})};
  const std::string path = m_folder + "/" + base;
  if (WriteFileAtomically(path, *text) != FileWriteResult::Ok) {
    return {{}, UiTextWith("Could not write %1.", {path})};
  }
  CollectWritten(false);  // the person's own file is not handed back
  return {path, {}};
}

void PageEditor::OfferUnlock() {
  if (m_session->Sim().StudentLesson()) m_session->Unlock(*this);
}

bool PageEditor::Modified() const { return m_session->Modified(); }

std::string PageEditor::Title() const { return m_session->Caption(); }

// The context borrows pointers, so it is built anew for each use. An item that replaces the
// document while being performed does not leave context.document dangling, since the old session
// waits in m_retired.
MenuContext PageEditor::Context() const {
  MenuContext context;
  context.document = m_session.get();
  context.viewShown = true;
  context.consoleShown = m_consoleShown;
  context.entry = m_entry;
  context.recent = &m_recent;
  context.webBuildFolder = webBuildFolder;
  return context;
}

std::string PageEditor::MenusJson() const {
  const MenuContext context = Context();
  JsonText json;
  json.BeginObject().Key("menus").BeginArray();
  // Windows of their own and files by their paths are the desktop's.
  const auto inPage = [](const MenuRow& row) {
    return !row.desktopOnly && row.submenu != Submenu::RecentFiles &&
           row.submenu != Submenu::Windows;
  };
  for (const MenuName menu : kMenus) {
    bool any = false;
    for (const MenuRow& row : MenuRows()) any |= row.menu == menu && inPage(row);
    if (!any) continue;
    json.BeginObject().Member("title", UiText(MenuTitle(menu))).Key("items").BeginArray();
    bool separator = false;
    for (const MenuRow& row : MenuRows()) {
      if (row.menu != menu) continue;
      // A separator asked for by a skipped row carries over to the next row shown: if a hidden row
      // asks for one and the row after it does not, that later row still gets it.
      separator |= row.separatorBefore;
      if (!inPage(row)) continue;
      const MenuItemState state = ItemState(row.item, context);
      // Items and submenus go out as their enumerators' numbers, New as 0 and Open as 1, so adding
      // one in the middle renumbers those after it.
      json.BeginObject()
          .Member("item", static_cast<int>(row.item))
          .Member("label", ItemLabel(row, context))
          .Member("keys", KeysOf(row))
          .Member("keyHint", std::string(row.keyHint))
          .Member("checkable", row.checkable)
          .Member("checked", state.checked)
          .Member("enabled", state.enabled)
          .Member("separator", separator)
          .Member("whatsThis", row.whatsThis.empty() ? std::string() : UiText(row.whatsThis))
          .Member("submenu", static_cast<int>(row.submenu));
      separator = false;
      if (row.submenu != Submenu::None) {
        json.Key("entries").BeginArray();
        for (const SubmenuEntry& entry : SubmenuEntries(row.submenu, context)) {
          json.BeginObject()
              .Member("label", entry.label)
              .Member("key", entry.key)
              .Member("enabled", entry.enabled && state.enabled)
              .EndObject();
        }
        json.EndArray();
      }
      json.EndObject();
    }
    json.EndArray().EndObject();
  }
  json.EndArray().Key("toolbar").BeginArray();
  for (const ToolbarButton& button : ToolbarButtons()) {
    const MenuRow& row = RowOf(button.item);
    if (row.desktopOnly) continue;
    const MenuItemState state = ItemState(button.item, context);
    json.BeginObject()
        .Member("item", static_cast<int>(button.item))
        .Member("icon", std::string(button.icon))
        .Member("tip", button.tip.empty() ? PlainLabel(UiText(row.label)) : UiText(button.tip))
        .Member("keys", KeysOf(row))
        .Member("checkable", row.checkable)
        .Member("checked", state.checked)
        .Member("enabled", state.enabled)
        .Member("separatorAfter", button.separatorAfter)
        .EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

void PageEditor::Perform(MenuItem item) {
  PerformItem(item, Context(), *this);
  m_menusChanged = true;
  m_host.RequestRedraw();
}

void PageEditor::PerformSubmenu(Submenu submenu, const std::string& key) {
  PerformSubmenuEntry(submenu, key, Context(), *this);
  m_menusChanged = true;
  m_host.RequestRedraw();
}

void PageEditor::SetViewSize(int width, int height) {
  m_viewWidth = width, m_viewHeight = height;
  SetCssViewSize(m_session->Sim(), width, height);
}

double PageEditor::WorldAspect() const { return talvex::WorldAspect(m_session->Sim()); }

void PageEditor::Draw(Canvas& canvas) {
  DrawWorld(m_session->Sim(), canvas);
  m_mouse->DrawFeedback(canvas);
}

std::string PageEditor::StatusLine(bool blinkShown) const {
  return talvex::StatusLine(m_session->Sim(), blinkShown);
}

void PageEditor::Mouse(MouseKind kind, const Canvas& view, MouseInput in) {
  switch (kind) {
    case MouseKind::Press: m_mouse->Press(view, in); break;
    case MouseKind::Move: m_mouse->Move(view, in); break;
    case MouseKind::Release: m_mouse->Release(view, in); break;
    case MouseKind::DoubleClick: m_mouse->DoubleClick(view, in); break;
  }
  // Moves leave the flag alone, so a drag does not make the menus count as changed at every step.
  if (kind != MouseKind::Move) m_menusChanged = true;
}

bool PageEditor::RightButton(const Canvas& view, MouseInput in) {
  m_menusChanged = true;
  return m_mouse->RightButton(view, in);
}

ViewCursor PageEditor::Cursor(const Canvas& view, MouseInput in) {
  return m_mouse->CursorAt(view, in);
}

// Returns false for names it does not handle, such as "ArrowLeft" or "Tab". A character is passed
// on by its first byte, "a" as 97; in UTF-8 a first byte of 0x80 or above tells a character
// outside ASCII from a key's name.
bool PageEditor::Key(std::string_view name) {
  m_menusChanged = true;
  if (name == "Escape") {
    m_mouse->KeyPress(ViewMouse::Key::Escape, 27);
  } else if (name == "Delete") {
    m_mouse->KeyPress(ViewMouse::Key::Delete, 0);
  } else if (name == "Enter") {
    m_mouse->KeyPress(ViewMouse::Key::Other, 13);
  } else if (name.size() == 1 || (!name.empty() && static_cast<unsigned char>(name[0]) >= 0x80)) {
    m_mouse->KeyPress(ViewMouse::Key::Other, static_cast<unsigned char>(name[0]));
  } else {
    return false;
  }
  return true;
}

std::string PageEditor::ConsoleJson() {
  std::vector<ConsoleLine> lines;
  const ConsoleWatch::Change change = m_watch.Update(m_session->Sim(), lines);
  JsonText json;
  json.BeginObject();
  if (change == ConsoleWatch::Change::None) {
    json.Member("change", "none").EndObject();
    return json.Text();
  }
  const bool rewrite = change == ConsoleWatch::Change::Rewrite || lines.size() < m_consoleSent;
  if (rewrite) m_consoleSent = 0;
  json.Member("change", rewrite ? "rewrite" : "append").Key("lines").BeginArray();
  for (size_t k = m_consoleSent; k < lines.size(); ++k) {
    json.BeginObject()
        .Member("text", lines[k].text)
        .Member("style", StyleName(lines[k].style))
        .EndObject();
  }
  m_consoleSent = lines.size();
  json.EndArray().EndObject();
  return json.Text();
}

ConsoleSubmission PageEditor::Submit(const std::string& line) {
  m_menusChanged = true;
  m_host.RequestRedraw();
  return SubmitConsoleLine(m_session->Sim(), line);
}

ConsoleEntryState PageEditor::Entry() const { return ConsoleEntry(m_session->Sim()); }

void PageEditor::SetEntryFocused(bool focused, bool canUndo, bool canRedo) {
  const ConsoleEntryState entry = Entry();
  m_entry = EntryLineState{focused, entry.enabled, !entry.enabled, canUndo, canRedo};
  m_menusChanged = true;
}

// To be called from the page's loop, not from within a request's answer, because its first step
// destroys the sessions Replace retired. Returns whether the world wants another turn, and false
// while a request is open.
bool PageEditor::Tick() {
  m_retired.clear();
  m_keeping.Changed(*m_session);
  // Due copies are kept before the check for open requests, so an unanswered dialog does not hold
  // them up.
  if (const std::optional<int64_t> due = m_keeping.NextDueMs();
      due && *due <= static_cast<int64_t>(TheClock().NowMs())) {
    m_keeping.KeepDue();
  }
  // As behind a desktop's modal dialog, the world waits for the person.
  if (!m_requests.Empty()) return false;
  const IdleNews news = IdleTurn(m_session->Sim());
  if (news.stepped) m_host.RequestRedraw();
  if (news.statesChanged) m_menusChanged = true;
  return news.wantsMore;
}

// json must be one complete JSON value, since TakeNewsJson puts it into its array as it stands.
void PageEditor::Order(std::string json) { m_orders.push_back(std::move(json)); }

// The host's exports and CollectWritten can name the same file; it is listed once until the news
// is taken.
void PageEditor::Download(const std::string& path) {
  for (const std::string& known : m_downloads) {
    if (known == path) return;
  }
  m_downloads.push_back(path);
}

// Reading empties: banners, downloads, the redraw and menu flags, copy changes and orders are
// taken out as they are written, so the page must act on each answer. Title, modified, requests
// and held are current state and are sent every time.
std::string PageEditor::TakeNewsJson() {
  for (const std::string& path : m_host.TakeExports()) Download(path);
  // Whatever the core wrote in the documents folder (a save, a student
  // lesson, a web page, a picture) goes to the person.
  CollectWritten(true);
  JsonText json;
  json.BeginObject()
      .Member("banners", m_host.TakeBanners())
      .Member("downloads", std::exchange(m_downloads, {}))
      .Member("redraw", m_host.TakeRedraw())
      .Member("menus", std::exchange(m_menusChanged, false))
      .Member("title", Title())
      .Member("modified", Modified())
      .Member("requests", !m_requests.Empty())
      .Member("held", m_copies.Claimed());
  json.Key("keep").BeginArray();
  for (const MirroredCopies::Change& change : m_copies.TakeChanges()) {
    json.BeginObject().Member("key", change.copy.key).Member("removed", change.removed);
    if (!change.removed) {
      // A removal needs only its key. The time goes out as a double, which holds present-day
      // milliseconds since 1970 exactly, as they are far below 2 to the 53rd.
      json.Member("path", change.copy.originalPath)
          .Member("keptAt", static_cast<double>(change.copy.keptAtMs))
          .Member("keptAtText", change.copy.keptAtText)
          .Member("text", change.text);
    }
    json.EndObject();
  }
  json.EndArray();
  json.Key("orders").BeginArray();
  for (const std::string& order : std::exchange(m_orders, {})) json.Raw(order);
  json.EndArray().EndObject();
  return json.Text();
}

// ---- What the core asks of the page ----------------------------------------

void PageEditor::Ask(const Question& question, std::function<void(int)> answered) {
  m_requests.AddQuestion(question, std::move(answered));
}

void PageEditor::ChooseFileToOpen(const FileChoice& choice,
                                  std::function<void(std::optional<ChosenFile>)> chosen) {
  m_requests.AddFileChoice(false, choice, std::move(chosen));
}

void PageEditor::ChooseFileToSave(const FileChoice& choice,
                                  std::function<void(std::optional<ChosenFile>)> chosen) {
  FileChoice named = choice;
  // Only a name: the page hands the file to the person, who says where it goes.
  named.suggested = std::filesystem::path(choice.suggested).filename().string();
  if (named.suggested.empty()) named.suggested = m_session->Title();
  // The answer's folder is replaced by m_folder, so that the core writes where CollectWritten
  // looks and the next news offers the file for download: "maze.vxw" becomes m_folder +
  // "/maze.vxw". An answer without a file passes through unchanged.
  m_requests.AddFileChoice(
      true, named, [this, chosen = std::move(chosen)](std::optional<ChosenFile> file) {
        if (file) {
          const std::string name = std::filesystem::path(file->path).filename().string();
          file->path = m_folder + "/" + name;
        }
        chosen(file);
      });
}

void PageEditor::ChooseOne(const std::string& title, const std::string& label,
                           const std::vector<std::string>& choices, int preselected,
                           std::function<void(std::optional<int>)> chosen) {
  m_requests.AddChoice(title, label, choices, preselected, std::move(chosen));
}

void PageEditor::StartNewDocument() { Order(R"({"do":"new-tab"})"); }

// The answer may come after this call has returned, so path is captured by value. The completion
// belongs to the session being replaced, which is why Replace retires that session instead of
// destroying it.
void PageEditor::OpenFile(const std::string& path) {
  m_session->ConfirmClose(*this, [this, path](bool mayClose) {
    if (mayClose) OpenDocument(path);
  });
}

void PageEditor::CloseDocument(DocumentSession& /*document*/) { NewWorld(); }

void PageEditor::Exit() { Order(R"({"do":"exit"})"); }

// Files written are handed over as they appear (CollectWritten).
void PageEditor::Remember(const std::string& /*path*/) {}

// Compares the files directly in the folder with those of the last look and hands over each that
// is new or whose time or size differs. The size also catches a rewrite that leaves the file time
// equal but changes the length. With handOver false the files are only recorded, so they count as
// seen.
void PageEditor::CollectWritten(bool handOver) {
  std::error_code error;
  std::map<std::string, std::pair<std::filesystem::file_time_type, uintmax_t>> now;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    now[entry.path().string()] = {entry.last_write_time(error), entry.file_size(error)};
  }
  if (handOver) {
    for (const auto& [path, stamp] : now) {
      const auto seen = m_written.find(path);
      if (seen == m_written.end() || seen->second != stamp) Download(path);
    }
  }
  m_written = std::move(now);
}

void PageEditor::ShowView(DocumentSession& /*document*/, bool /*shown*/) {}

// The state is recorded when the order is queued, not when the page has carried it out, so Context
// reports it at once.
void PageEditor::ShowConsole(DocumentSession& /*document*/, bool shown) {
  m_consoleShown = shown;
  Order(std::string(R"({"do":"console","shown":)") + (shown ? "true" : "false") + "}");
}

void PageEditor::FocusView(DocumentSession& /*document*/) { Order(R"({"do":"focus-view"})"); }

void PageEditor::ArrangeWindows(bool /*tile*/) {}

void PageEditor::Print(DocumentSession& /*document*/, bool /*preview*/) {
  Order(R"({"do":"print"})");
}

void PageEditor::EditEntry(EntryEdit edit) {
  Order(std::string(R"({"do":"entry","edit":")") + std::string(EditName(edit)) + "\"}");
}

// The order is joined by hand, so JsonString has to quote and escape the text for it to remain
// valid JSON.
void PageEditor::SetClipboardText(const std::string& text) {
  Order(R"({"do":"clipboard","text":)" + JsonString(text) + "}");
}

void PageEditor::CopyPicture(DocumentSession& /*document*/) { Order(R"({"do":"copy-picture"})"); }

std::optional<std::string> PageEditor::PngPicture(DocumentSession& /*document*/, double scale) {
  return pngPicture ? pngPicture(scale) : std::nullopt;
}

FrontEnd::ViewPixels PageEditor::ViewSize(DocumentSession& /*document*/) {
  return {m_viewWidth, m_viewHeight, pixelsPerInch};
}

void PageEditor::ShowHelp(const std::string& topic) {
  Order(R"({"do":"help","address":)" + JsonString(HelpAddressOf(topic).Text()) + "}");
}

void PageEditor::ShowWhatsThis() { Order(R"({"do":"whats-this"})"); }

void PageEditor::ShowAbout() { Order(R"({"do":"about"})"); }

void PageEditor::Refresh(DocumentSession& /*document*/) {
  m_menusChanged = true;
  m_host.RequestRedraw();
}

}  // namespace talvex
