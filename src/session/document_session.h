#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace talvex {

class CSim;
class Clock;
class FrontEnd;
class UiHost;

// Where documents live, as far as the session needs to know: the desktop's
// files, or a page's stored copies.
class DocumentFiles {
 public:
  virtual ~DocumentFiles() = default;
  // When the file was last written, in milliseconds since 1970; nothing when
  // there is no such file.
  virtual std::optional<int64_t> ChangedAt(const std::string& path) const = 0;
  // Whether two names lead to the same file.
  virtual bool SameFile(const std::string& a, const std::string& b) const = 0;
};

// Files on this computer's disks.
class LocalFiles final : public DocumentFiles {
 public:
  std::optional<int64_t> ChangedAt(const std::string& path) const override;
  bool SameFile(const std::string& a, const std::string& b) const override;
};

// The windows of a document whose titles the session words.
enum class DocumentWindow { View, Console };

// One open document as a person works on it: its world, the file it came
// from, whether it has unsaved changes, and the plans for saving, locking,
// unlocking, exporting and closing it. The plans ask through the front end
// and go on when it answers, so a page can answer later than a desktop.
class DocumentSession {
 public:
  // host and clock outlive the session; files too (the local disk when none
  // is given).
  DocumentSession(UiHost* host, Clock* clock, const DocumentFiles* files = nullptr);
  ~DocumentSession();
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  CSim& Sim() { return *m_sim; }
  const CSim& Sim() const { return *m_sim; }

  // Reads a file into the fresh world; false when it cannot be read (the
  // world said why).
  bool Open(const std::string& path);
  // Reads a kept copy of unsaved work: the document is the one at
  // originalPath (empty: never saved), its changes not yet saved. False,
  // with nothing read, when the copy does not read back whole.
  bool Restore(const std::string& copyPath, const std::string& originalPath, int64_t keptAtMs);
  // The same from the copy's text, as a store that is no folder reads it.
  bool RestoreText(const std::string& bytes, const std::string& originalPath, int64_t keptAtMs);

  const std::string& Path() const { return m_path; }
  // "Untitled" or the file's name.
  std::string Title() const;
  // "name* (student lesson)": the title with the document's state.
  std::string Caption() const;
  // "name* (student lesson):Simulation View", as the window's frame shows it.
  std::string WindowTitle(DocumentWindow window) const;
  bool Modified() const { return m_modified; }
  // The world's own report of unsaved changes (through its host).
  void SetModified(bool modified) { m_modified = modified; }

  // Whether saving to path would replace a file changed after the copy this
  // document was restored from was kept.
  bool WouldReplaceNewerFile(const std::string& path) const;

  // Writes the world to path as it is, with no question: false (with the
  // world's message) when it failed.
  bool SaveTo(const std::string& path);
  // File > Save (askForName false) and Save As: a name is asked for when
  // there is none, ".vxw" added when it has no extension; a student lesson is
  // never saved over its own file. done(true) once it is written.
  void Save(FrontEnd& front, bool askForName, std::function<void(bool)> done = {});
  // File > Save as Student Lesson: a locked copy under another name.
  void SaveAsStudentLesson(FrontEnd& front);
  // File > Unlock Lesson for Editing, after the question.
  void Unlock(FrontEnd& front);
  // Before the document closes: "Save changes to …?" when it has any.
  // done(true) when it may close.
  void ConfirmClose(FrontEnd& front, std::function<void(bool)> done);
  // File > Export as Web Page: the one-file lesson, from webBuildFolder.
  void ExportWebPage(FrontEnd& front, const std::string& webBuildFolder);
  // File > Export Picture: PNG at 1-4 times the view, or SVG.
  void ExportPicture(FrontEnd& front);
  // Edit > Copy Graph Data.
  void CopyGraphData(FrontEnd& front);

 private:
  bool WriteTo(FrontEnd& front, const std::string& path);  // SaveTo, remembered
  void SaveChecked(FrontEnd& front, const std::string& path, std::function<void(bool)> done);
  std::string BaseName() const;

  LocalFiles m_localFiles;
  const DocumentFiles* m_files;
  UiHost* m_host;
  std::unique_ptr<CSim> m_sim;
  std::string m_path;
  std::optional<int64_t> m_restoredFrom;  // when the copy this document came from was kept
  bool m_modified = false;
};

// A name with ".vxw" (or the given extension) added when it has none.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace talvex
