#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view_mouse.h"
#include "platform/clock.h"
#include "session/console.h"
#include "session/front_end.h"
#include "session/menu_actions.h"
#include "session/mirrored_copies.h"
#include "session/page_host.h"
#include "session/page_requests.h"
#include "session/recovery_keeping.h"

namespace talvex {

class Canvas;
class Clock;
class DocumentSession;

// The program as a page runs it: one world (one per browser tab), its
// menus, view, console and dialogs, decided by the core as on the desktop.
// The page renders what this describes (in JSON) and passes back what the
// person does; whatever waits for a person waits in Requests() until the
// page answers it.
class PageEditor final : public FrontEnd {
 public:
  // documentFolder: where documents the page opens are put and saves are
  // written, before the page hands them to the person; clock: the real one
  // when none is given; tab: a name no other page open at once has, for the
  // copies of unsaved work it keeps.
  explicit PageEditor(std::string documentFolder = "/documents", Clock* clock = nullptr,
                      std::string tab = "tab");
  ~PageEditor() override;

  DocumentSession& Session() { return *m_session; }
  CSim& Sim();
  PageRequests& Requests() { return m_requests; }
  const PageRequests& Requests() const { return m_requests; }
  PageHost& Host() { return m_host; }

  // A new empty world in place of this one (the person already agreed).
  void NewWorld();
  // Opens a document from a file the page put in the document folder; false
  // (the world said why, in a banner) when it cannot be read.
  bool OpenDocument(const std::string& path);
  // A file the person gave the page (picked or dropped), put in the
  // document folder under its name: its path, or why it is no document
  // ("photo.png is not a lesson: it is not text").
  struct PutFile {
    std::string path;
    std::string problem;
  };
  PutFile Put(std::string_view bytes, std::string_view name);
  // A lesson opened to be changed: a student lesson asks first whether to
  // unlock it (and stays locked when not).
  void OfferUnlock();
  // Whether leaving the page would lose changes.
  bool Modified() const;
  // The page's title: "name* (student lesson)".
  std::string Title() const;

  // Every menu with its items as they stand now, and the toolbar, in JSON.
  std::string MenusJson() const;
  void Perform(MenuItem item);
  void PerformSubmenu(Submenu submenu, const std::string& key);

  // The view: its size in CSS pixels (the world keeps its own scale), the
  // mouse in device pixels of the canvas, keys by the browser's names.
  void SetViewSize(int width, int height);
  double WorldAspect() const;
  void Draw(Canvas& canvas);
  std::string StatusLine(bool blinkShown) const;
  enum class MouseKind { Press, Move, Release, DoubleClick };
  void Mouse(MouseKind kind, const Canvas& view, MouseInput in);
  // A right click: true when the Object menu should open there.
  bool RightButton(const Canvas& view, MouseInput in);
  ViewCursor Cursor(const Canvas& view, MouseInput in);
  // Esc, Delete or a character for the view; false when the view does not take it.
  bool Key(std::string_view name);

  // The console: its lines in JSON ({"rewrite":…, "lines":[{"text","style"}]}),
  // only what changed since the last call; a typed line submitted; the
  // entry's state.
  std::string ConsoleJson();
  ConsoleSubmission Submit(const std::string& line);
  ConsoleEntryState Entry() const;
  void SetEntryFocused(bool focused, bool canUndo, bool canRedo);
  void SetConsoleShown(bool shown) { m_consoleShown = shown; }

  // Unsaved work kept in the browser's storage: the page hands in what the
  // storage held at start (held: another open tab keeps it), then the
  // orphans are offered, each through a question. The changes to store
  // come with the news.
  MirroredCopies& Copies() { return m_copies; }
  void OfferRecovery();

  // One idle turn, unless a dialog waits for the person; true when the
  // world wants more.
  bool Tick();

  // What the page must show or do since the last call, in JSON: banners,
  // files to hand to the person, orders (print, help, clipboard, ...),
  // whether to redraw and the title.
  std::string TakeNewsJson();

  // FrontEnd: what the core asks of the page.
  void Ask(const Question& question, std::function<void(int)> answered) override;
  void ChooseFileToOpen(const FileChoice& choice,
                        std::function<void(std::optional<ChosenFile>)> chosen) override;
  void ChooseFileToSave(const FileChoice& choice,
                        std::function<void(std::optional<ChosenFile>)> chosen) override;
  void ChooseOne(const std::string& title, const std::string& label,
                 const std::vector<std::string>& choices, int preselected,
                 std::function<void(std::optional<int>)> chosen) override;
  void StartNewDocument() override;
  void OpenFile(const std::string& path) override;
  void CloseDocument(DocumentSession& document) override;
  void Exit() override;
  void Remember(const std::string& path) override;
  void ShowView(DocumentSession& document, bool shown) override;
  void ShowConsole(DocumentSession& document, bool shown) override;
  void FocusView(DocumentSession& document) override;
  void ArrangeWindows(bool tile) override;
  void Print(DocumentSession& document, bool preview) override;
  void EditEntry(EntryEdit edit) override;
  void SetClipboardText(const std::string& text) override;
  void CopyPicture(DocumentSession& document) override;
  std::optional<std::string> PngPicture(DocumentSession& document, double scale) override;
  ViewPixels ViewSize(DocumentSession& document) override;
  void ShowHelp(const std::string& topic) override;
  void ShowWhatsThis() override;
  void ShowAbout() override;
  void Refresh(DocumentSession& document) override;

  // Draws the view into PNG bytes at a scale (the page's canvas can).
  std::function<std::optional<std::string>(double scale)> pngPicture;
  double pixelsPerInch = 96;
  // Where Export as Web Page finds the player's page and its one-file module.
  std::string webBuildFolder = "/web";

 private:
  MenuContext Context() const;
  void Order(std::string json);
  void Download(const std::string& path);
  // Notes the files of the document folder; with handOver, those new or
  // changed since the last look become downloads.
  void CollectWritten(bool handOver);
  // Puts a session in place of this one; a restored one keeps its copy's
  // key. The requests from firstOwnRequest on are the new world's (its
  // autorun question, say); those before go with the old one.
  void Replace(std::unique_ptr<DocumentSession> session, int firstOwnRequest,
               const std::string& restoredKey = {});
  // A new session whose world's reports reach it while it is read.
  std::unique_ptr<DocumentSession> NewSession();
  const Clock& TheClock() const {
    return m_clock != nullptr ? *m_clock : static_cast<const Clock&>(m_steady);
  }

  std::string m_folder;
  Clock* m_clock;
  SteadyClock m_steady;
  PageRequests m_requests;
  PageHost m_host;
  MirroredCopies m_copies;
  RecoveryKeeping m_keeping{m_copies, TheClock()};
  DocumentSession* m_hearing = nullptr;  // the session the world's reports go to
  std::unique_ptr<DocumentSession> m_session;
  std::vector<std::unique_ptr<DocumentSession>> m_retired;  // replaced, gone at the next turn
  std::unique_ptr<ViewMouse> m_mouse;
  ConsoleWatch m_watch;
  size_t m_consoleSent = 0;  // lines the page's console holds
  bool m_menusChanged = true;
  RecentFileList m_recent;
  EntryLineState m_entry;
  bool m_consoleShown = false;
  int m_viewWidth = 640, m_viewHeight = 480;
  std::vector<std::string> m_orders;     // JSON objects
  std::vector<std::string> m_downloads;  // paths
  std::map<std::string, std::pair<std::filesystem::file_time_type, uintmax_t>> m_written;
};

}  // namespace talvex
