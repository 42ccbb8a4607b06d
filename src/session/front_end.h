#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvex {

// A button of a question: its words (with an access letter, "&Replace")
// and the standard answer it stands for, which a front end may use for the
// platform's own button of that role.
enum class AnswerRole { Ok, Yes, No, Cancel, Discard };
struct AnswerButton {
  std::string label;
  AnswerRole role = AnswerRole::Ok;
};

// A question the core puts to a person: a message box with buttons of its
// own words. The answer is the index of the button pressed; closing the box
// answers cancelIndex.
struct Question {
  enum class Tone { Information, Question, Warning };
  std::string title;
  std::string text;
  Tone tone = Tone::Question;
  std::vector<AnswerButton> buttons;
  int defaultIndex = 0;
  int cancelIndex = 0;
};

// A file the person is asked to name or choose.
struct FileChoice {
  std::string title;
  std::string suggested;  // a path or a bare name
  // "Talvex worlds (*.vxw)", ...: the first is the one chosen at first.
  std::vector<std::string> filters;
};

// The name chosen, and which filter was showing when it was.
struct ChosenFile {
  std::string path;
  int filter = 0;
};

enum class EntryEdit { Undo, Redo, Cut, Copy, Paste };

class DocumentSession;

// What the front-end core asks of a renderer: windows, pickers, questions,
// the clipboard. Every request that waits for a person takes a completion;
// the desktop calls it before returning, a page when the person answers.
// What to do and when it is allowed are decided by the core, never here.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  virtual void Ask(const Question& question, std::function<void(int)> answered) = 0;
  virtual void ChooseFileToOpen(const FileChoice& choice,
                                std::function<void(std::optional<ChosenFile>)> chosen) = 0;
  virtual void ChooseFileToSave(const FileChoice& choice,
                                std::function<void(std::optional<ChosenFile>)> chosen) = 0;
  // One of a list (a picture's size): the index chosen, or nothing.
  virtual void ChooseOne(const std::string& title, const std::string& label,
                         const std::vector<std::string>& choices, int preselected,
                         std::function<void(std::optional<int>)> chosen) = 0;

  virtual void StartNewDocument() = 0;
  virtual void OpenFile(const std::string& path) = 0;
  virtual void CloseDocument(DocumentSession& document) = 0;
  virtual void Exit() = 0;
  // The file was opened or saved: it heads the recent files.
  virtual void Remember(const std::string& path) = 0;

  virtual void ShowView(DocumentSession& document, bool shown) = 0;
  virtual void ShowConsole(DocumentSession& document, bool shown) = 0;
  virtual void FocusView(DocumentSession& document) = 0;
  virtual void ArrangeWindows(bool tile) = 0;
  virtual void Print(DocumentSession& document, bool preview) = 0;

  // The focused entry line's own editing.
  virtual void EditEntry(EntryEdit edit) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void CopyPicture(DocumentSession& document) = 0;
  // A picture of the view as it is shown, scale times its pixels: PNG bytes.
  virtual std::optional<std::string> PngPicture(DocumentSession& document, double scale) = 0;
  // The view's size in pixels (0 when it is hidden) and its pixels per inch.
  struct ViewPixels {
    int width = 0;
    int height = 0;
    double pixelsPerInch = 96;
  };
  virtual ViewPixels ViewSize(DocumentSession& document) = 0;

  virtual void ShowHelp(const std::string& topic) = 0;
  virtual void ShowWhatsThis() = 0;
  virtual void ShowAbout() = 0;

  // Something the core did changed what the menus, views and console show.
  virtual void Refresh(DocumentSession& document) = 0;
};

}  // namespace talvex
