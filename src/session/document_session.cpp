/*
 * Carries one document from opening to closing: it loads or restores the world, words its titles,
 * and runs the saving, locking and exporting plans. A plan that needs an answer hands the front
 * end a callback and goes on inside it, so the session and the front end must both outlive an open
 * question. Ordinary saves, including the one ConfirmClose starts, pass through SaveChecked and
 * WriteTo to SaveTo, which updates the path, the restore time and the modified mark together.
 */
#include "session/document_session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/file_write.h"
#include "engine/sim.h"
#include "platform/ui_host.h"
#include "session/front_end.h"
#include "session/graph_data.h"
#include "session/kept_copy.h"
#include "session/one_file_lesson.h"
#include "session/picture.h"
#include "session/ui_text.h"

namespace talvex {
namespace fs = std::filesystem;

std::optional<int64_t> LocalFiles::ChangedAt(const std::string& path) const {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  // The file clock's epoch is its own: carried over by the two clocks' present.
  const auto system = std::chrono::system_clock::now() +
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          written - fs::file_time_type::clock::now());
  // A file written 10 seconds before the file clock's present lands 10 seconds before the system
  // clock's present, which makes the result comparable with the time a copy was kept.
  return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

// Comparing the normalized names first lets two spellings match even when the file does not exist
// yet, as with "a/../gas.vxw" and "gas.vxw". The equivalent call then catches links, whose names
// differ, but it needs files that exist; an error counts as not the same.
bool LocalFiles::SameFile(const std::string& a, const std::string& b) const {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (fs::absolute(a, error).lexically_normal() == fs::absolute(b, error).lexically_normal()) {
    return true;
  }
  return fs::equivalent(a, b, error);
}

// Whatever follows the last dot of the file name counts as an extension: "run" becomes "run.vxw",
// but "run 1.5" stays as it is because ".5" is taken for one.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  return fs::path(path).has_extension() ? path : path + extension;
}

namespace {

const char* const kWorldFilter = "Talvex worlds (*.vxw)";
const char* const kAllFilter = "All files (*)";

Question Tell(std::string title, std::string text) {
  return Question{std::move(title),
                  std::move(text),
                  Question::Tone::Information,
                  {{UiText("OK"), AnswerRole::Ok}},
                  0,
                  0};
}

// Binary mode keeps the bytes exactly as stored, without line end translation. An empty file gives
// an empty string; only a file that cannot be opened gives nothing.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Without files given, m_files points at this object's own m_localFiles, so a session must stay
// where it was built.
DocumentSession::DocumentSession(UiHost* host, Clock* clock, const DocumentFiles* files)
    : m_files(files != nullptr ? files : &m_localFiles),
      m_host(host),
      m_sim(std::make_unique<CSim>(host, clock)) {}

// Defined here because unique_ptr needs the complete CSim to delete it, and the header only
// declares that class.
DocumentSession::~DocumentSession() = default;

bool DocumentSession::Open(const std::string& path) {
  if (!m_sim->LoadScript(path)) return false;
  // Set only after the load has worked, so a failed Open leaves the former path in place.
  m_path = path;
  return true;
}

bool DocumentSession::Restore(const std::string& copyPath, const std::string& originalPath,
                              int64_t keptAtMs) {
  const std::optional<std::string> bytes = ReadWhole(copyPath);
  return bytes && RestoreText(*bytes, originalPath, keptAtMs);
}

bool DocumentSession::RestoreText(const std::string& bytes, const std::string& originalPath,
                                  int64_t keptAtMs) {
  // The check comes before the load, so a copy that fails it leaves the world, the path and the
  // restore time untouched.
  if (!KeptCopyReadsWhole(bytes)) return false;
  m_sim->LoadScriptText(bytes);
  m_path = originalPath;
  // WouldReplaceNewerFile compares the file's write time with this until a successful save clears
  // it.
  m_restoredFrom = keptAtMs;
  m_host->SetModified(true);
  return true;
}

std::string DocumentSession::Title() const {
  return m_path.empty() ? UiText("Untitled") : fs::path(m_path).filename().string();
}

// The suggested name for exports and student copies: "lessons/gas.vxw" gives "gas", and a document
// without a path gives its title.
std::string DocumentSession::BaseName() const {
  const std::string stem = fs::path(m_path).stem().string();
  return stem.empty() ? Title() : stem;
}

std::string DocumentSession::Caption() const {
  std::string title = Title();
  if (m_modified) title += '*';
  if (m_sim->StudentLesson()) title += UiText(" (student lesson)");
  return title;
}

std::string DocumentSession::WindowTitle(DocumentWindow window) const {
  std::string title = Caption();
  title += window == DocumentWindow::View ? UiText(":Simulation View") : UiText(":Console");
  return title;
}

// Only a restored document's own path can give true. With a copy kept at 1000 ms, a file changed
// at 1500 ms is newer; one changed at 1000 ms, or one that is gone, is not.
bool DocumentSession::WouldReplaceNewerFile(const std::string& path) const {
  if (!m_restoredFrom || path != m_path) return false;
  const std::optional<int64_t> changed = m_files->ChangedAt(path);
  return changed && *changed > *m_restoredFrom;
}

// The document's state changes only after the write has worked, so a failed save keeps the old
// path, the restore time and the modified mark.
bool DocumentSession::SaveTo(const std::string& path) {
  if (!m_sim->SaveScript(path)) return false;  // the world said what failed
  m_path = path;
  m_restoredFrom.reset();  // what is in the file now is this world
  m_host->SetModified(false);
  return true;
}

bool DocumentSession::WriteTo(FrontEnd& front, const std::string& path) {
  if (!SaveTo(path)) return false;
  front.Remember(path);
  return true;
}

void DocumentSession::Save(FrontEnd& front, bool askForName, std::function<void(bool)> done) {
  // Calling an empty std::function throws, so a caller that passes none gets one that does
  // nothing. From here on each branch ends in a call of done.
  if (!done) done = [](bool) {};
  // Captured below, so the chosen name is judged by the lock as it was when the name was asked
  // for.
  const bool locked = m_sim->StudentLesson();
  if (!askForName && !m_path.empty() && !locked) {
    SaveChecked(front, m_path, std::move(done));
    return;
  }
  const FileChoice choice{UiText("Save As"), m_path, {UiText(kWorldFilter), UiText(kAllFilter)}};
  front.ChooseFileToSave(choice, [this, &front, locked, done = std::move(done)](
                                     const std::optional<ChosenFile>& chosen) mutable {
    if (!chosen) return done(false);
    // The extension must be added before the comparison below: "gas" typed for a lesson in gas.vxw
    // has to count as the same file.
    const std::string path = WithDefaultExtension(chosen->path, ".vxw");
    if (locked && m_files->SameFile(path, m_path)) {
      front.Ask(Tell(UiText("Save As"),
                     UiText("A student lesson is never saved over itself. Choose another name.")),
                [done = std::move(done)](int) { done(false); });
      return;
    }
    SaveChecked(front, path, std::move(done));
  });
}

// Writes at once unless that would replace a file newer than the restored copy; then the answer
// decides whether done gets the result of writing, of another Save, or false.
void DocumentSession::SaveChecked(FrontEnd& front, const std::string& path,
                                  std::function<void(bool)> done) {
  if (!WouldReplaceNewerFile(path)) {
    done(WriteTo(front, path));
    return;
  }
  Question ask{UiText("Save"),
               UiTextWith("%1 was changed after this copy of your work was kept.\n\nReplace it "
                          "with the restored world, or save the restored world under another "
                          "name?",
                          {fs::path(path).filename().string()}),
               Question::Tone::Warning,
               {{UiText("&Replace"), AnswerRole::Yes},
                {UiText("Save &As..."), AnswerRole::No},
                {UiText("Cancel"), AnswerRole::Cancel}},
               1,
               2};
  // The answer is an index into the buttons above. Save As returns to Save with a name asked for,
  // so choosing the same newer file again repeats this question. The path is captured as a copy
  // because the caller's string may be gone when the answer comes.
  front.Ask(ask, [this, &front, path, done = std::move(done)](int answer) mutable {
    if (answer == 0) return done(WriteTo(front, path));
    if (answer == 1) return Save(front, true, std::move(done));
    done(false);
  });
}

// Writes through SaveScript and not SaveTo, so the open document keeps its own path, restore time
// and modified mark.
void DocumentSession::SaveAsStudentLesson(FrontEnd& front) {
  const std::string title = UiText("Save as Student Lesson");
  // Empty for a document that was never saved; the suggestion is then a bare file name.
  const fs::path folder = fs::path(m_path).parent_path();
  const FileChoice choice{
      title, (folder / (BaseName() + " (students).vxw")).string(), {UiText(kWorldFilter)}};
  front.ChooseFileToSave(choice, [this, &front, title](const std::optional<ChosenFile>& chosen) {
    if (!chosen) return;
    const std::string path = WithDefaultExtension(chosen->path, ".vxw");
    if (m_files->SameFile(path, m_path)) {
      // Locking the teacher's own file would lock the teacher out of it.
      front.Ask(Tell(title, UiText("Choose another name: the student lesson is a copy, and this "
                                   "document stays open for editing.")),
                [](int) {});
      return;
    }
    // The world says what failed; nothing partial is left behind.
    if (m_sim->SaveScript(path, true)) front.Remember(path);
  });
}

void DocumentSession::Unlock(FrontEnd& front) {
  if (!m_sim->StudentLesson()) return;
  const Question ask{
      UiText("Unlock Lesson for Editing"),
      UiText("This is a student lesson: it plays, but cannot be changed.\n\nUnlock it for "
             "editing? Saved, it becomes an ordinary lesson.\n\nThe lock is a classroom "
             "convenience, not a security feature: anyone can unlock a lesson."),
      Question::Tone::Question,
      {{UiText("&Yes"), AnswerRole::Yes}, {UiText("&No"), AnswerRole::No}},
      1,
      1};
  front.Ask(ask, [this, &front](int answer) {
    // Tested again because the question may stay open for a while, and the lesson may have been
    // unlocked in the meantime.
    if (answer != 0 || !m_sim->StudentLesson()) return;
    m_sim->UnlockStudentLesson();
    front.Refresh(*this);
  });
}

void DocumentSession::ConfirmClose(FrontEnd& front, std::function<void(bool)> done) {
  if (!m_modified) return done(true);
  const Question ask{UiText("Talvex"),
                     UiTextWith("Save changes to %1?", {Title()}),
                     Question::Tone::Question,
                     {{UiText("&Yes"), AnswerRole::Yes},
                      {UiText("&No"), AnswerRole::No},
                      {UiText("Cancel"), AnswerRole::Cancel}},
                     0,
                     2};
  // Yes passes done on to Save, so the document may close only once it is written: a cancelled
  // name or a failed write gives false and keeps it open. No closes without saving.
  front.Ask(ask, [this, &front, done = std::move(done)](int answer) mutable {
    if (answer == 2) return done(false);
    if (answer == 1) return done(true);
    Save(front, false, std::move(done));
  });
}

void DocumentSession::ExportWebPage(FrontEnd& front, const std::string& webBuildFolder) {
  const std::string title = UiText("Export as Web Page");
  const std::string name = BaseName();
  const FileChoice choice{title, name + ".html", {UiText("Web pages (*.html)")}};
  front.ChooseFileToSave(choice, [this, &front, title, name,
                                  webBuildFolder](const std::optional<ChosenFile>& chosen) {
    if (!chosen) return;
    // The script is taken after the file has been chosen, so the page holds the world as it stands
    // at that moment.
    std::ostringstream lesson;
    m_sim->WriteScript(lesson);
    std::string error;
    const std::optional<std::string> page =
        WebPageOfLesson(lesson.str(), name + ".vxw", webBuildFolder, error);
    // Stays empty when the page was built and written, and then nothing is said.
    std::string problem;
    if (!page) {
      problem = UiTextWith("Could not export: %1.", {error});
    } else if (WriteFileAtomically(chosen->path, *page) != FileWriteResult::Ok) {
      problem = UiTextWith("Could not write %1.", {chosen->path});  // written whole or not at all
    }
    if (!problem.empty()) {
      front.Ask(
          Question{title, problem, Question::Tone::Warning, {{UiText("OK"), AnswerRole::Ok}}, 0, 0},
          [](int) {});
    }
  });
}

void DocumentSession::ExportPicture(FrontEnd& front) {
  const std::string title = UiText("Export Picture");
  const std::string png = UiText("PNG image (*.png)"), svg = UiText("SVG drawing (*.svg)");
  const FileChoice choice{title, BaseName() + ".png", {png, svg}};
  front.ChooseFileToSave(choice, [this, &front, title](const std::optional<ChosenFile>& chosen) {
    if (!chosen) return;
    // The filter index follows the order of the choice above: 0 is PNG, 1 is SVG. It matters only
    // when the name has no extension; a typed one wins.
    const std::string path =
        WithDefaultExtension(chosen->path, chosen->filter == 1 ? ".svg" : ".png");
    // Holds copies of the title and path because the PNG branch may call it after this callback
    // has returned.
    const auto tell = [&front, title, path](bool written) {
      if (written) return;
      front.Ask(Question{title,
                         UiTextWith("Could not write %1.", {path}),
                         Question::Tone::Warning,
                         {{UiText("OK"), AnswerRole::Ok}},
                         0,
                         0},
                [](int) {});
    };
    std::string extension = fs::path(path).extension().string();
    // Lowered so that "cell.SVG" also takes the SVG branch. The cast to unsigned char is needed
    // because tolower is undefined for negative values other than EOF.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const FrontEnd::ViewPixels view = front.ViewSize(*this);
    const int width = view.width, height = view.height;
    if (extension == ".svg") {
      // A view narrower than 100 is drawn as if it were 100 wide.
      const std::string picture = SvgPicture(*m_sim, std::max(width, 100), view.pixelsPerInch);
      tell(WriteFileAtomically(path, picture) == FileWriteResult::Ok);
      return;
    }
    std::vector<std::string> sizes;
    // An 800 by 600 view offers 800 × 600, 1600 × 1200, 2400 × 1800 and 3200 × 2400.
    for (int scale = 1; scale <= 4; ++scale) {
      sizes.push_back(UiTextWith("%1 × the view: %2 × %3 pixels",
                                 {std::to_string(scale), std::to_string(scale * width),
                                  std::to_string(scale * height)}) +
                      (scale == 2 ? UiText(" (sharp on slides)") : std::string()));
    }
    front.ChooseOne(title, UiText("Size:"), sizes, 1,
                    [this, &front, path, tell](std::optional<int> size) {
                      if (!size) return;
                      // The index counts from 0 and the scales from 1, so index 1 asks for twice
                      // the view.
                      const std::optional<std::string> bytes =
                          front.PngPicture(*this, static_cast<double>(*size + 1));
                      // A picture that could not be made is never written, and it gives the same
                      // message as a failed write.
                      tell(bytes && WriteFileAtomically(path, *bytes) == FileWriteResult::Ok);
                    });
  });
}

void DocumentSession::CopyGraphData(FrontEnd& front) {
  const std::optional<std::string> text = GraphDataToCopy(*m_sim, Title());
  // With nothing to copy, the clipboard keeps what it held.
  if (!text) {
    front.Ask(Tell(UiText("Copy Graph Data"), UiText("Select the graph whose data to copy.")),
              [](int) {});
    return;
  }
  front.SetClipboardText(*text);
}

}  // namespace talvex
