/*
 * Runs each answer callback before the asking call returns, so a flow of several questions
 * finishes within one call from the test. The queues must therefore be filled before the flow
 * starts, as answers are taken from the front while the questions arrive. Afterwards the test
 * reads the records: questions and file choices are stored whole, while many other requests leave
 * a short text in calls, in the order they came.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "session/document_session.h"
#include "session/front_end.h"

namespace talvex::testing {

// A front end with no windows: it answers questions and pickers from queues
// the test fills (the cancel answer, or nothing, when a queue is empty) and
// records what the core asked of it.
class ScriptedFrontEnd : public FrontEnd {
 public:
  std::deque<int> answers;                      // button indexes, in turn
  // Open and save pickers share this queue, so a test that opens and then saves lists both files
  // in that order. A nullopt entry cancels one picker and leaves the later entries for the next.
  std::deque<std::optional<ChosenFile>> files;  // for open and save pickers
  std::deque<std::optional<int>> choices;       // for ChooseOne

  std::vector<Question> questions;
  std::vector<FileChoice> fileChoices;
  std::vector<std::string> calls;  // "new", "open <path>", "close", "print", ...
  std::vector<std::string> remembered;
  std::string clipboard;
  int refreshes = 0;

  // The question is recorded and its answer removed before the callback runs, because the callback
  // may ask again and must then get the next answer. With answers 0 and 1, a third question gets
  // its own cancelIndex.
  void Ask(const Question& question, std::function<void(int)> answered) override {
    questions.push_back(question);
    int answer = question.cancelIndex;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    answered(answer);
  }
  void ChooseFileToOpen(const FileChoice& choice,
                        std::function<void(std::optional<ChosenFile>)> chosen) override {
    fileChoices.push_back(choice);
    chosen(Next(files));
  }
  void ChooseFileToSave(const FileChoice& choice,
                        std::function<void(std::optional<ChosenFile>)> chosen) override {
    fileChoices.push_back(choice);
    chosen(Next(files));
  }
  // The texts and the list offered are not recorded, and the scripted index is not checked against
  // the list.
  void ChooseOne(const std::string&, const std::string&, const std::vector<std::string>&, int,
                 std::function<void(std::optional<int>)> chosen) override {
    calls.push_back("choose");
    chosen(Next(choices));
  }
  void StartNewDocument() override { calls.push_back("new"); }
  void OpenFile(const std::string& path) override { calls.push_back("open " + path); }
  void CloseDocument(DocumentSession&) override { calls.push_back("close"); }
  void Exit() override { calls.push_back("exit"); }
  void Remember(const std::string& path) override { remembered.push_back(path); }
  void ShowView(DocumentSession&, bool shown) override {
    calls.push_back(shown ? "show view" : "hide view");
  }
  void ShowConsole(DocumentSession&, bool shown) override {
    calls.push_back(shown ? "show console" : "hide console");
  }
  void FocusView(DocumentSession&) override { calls.push_back("focus view"); }
  void ArrangeWindows(bool tile) override { calls.push_back(tile ? "tile" : "cascade"); }
  void Print(DocumentSession&, bool preview) override {
    calls.push_back(preview ? "preview" : "print");
  }
  // The enum's number goes into the text, so reordering EntryEdit changes what tests see.
  void EditEntry(EntryEdit edit) override {
    calls.push_back("entry " + std::to_string(static_cast<int>(edit)));
  }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void CopyPicture(DocumentSession&) override { calls.push_back("copy picture"); }
  // The scale is cut to a whole number: 2.5 gives "PNG at 2".
  std::optional<std::string> PngPicture(DocumentSession&, double scale) override {
    return "PNG at " + std::to_string(static_cast<int>(scale));
  }
  ViewPixels ViewSize(DocumentSession&) override { return {400, 300, 96}; }
  void ShowHelp(const std::string& topic) override { calls.push_back("help " + topic); }
  void ShowWhatsThis() override { calls.push_back("whats this"); }
  void ShowAbout() override { calls.push_back("about"); }
  // Refreshes are counted apart, so a test comparing calls need not list them.
  void Refresh(DocumentSession&) override { ++refreshes; }

 private:
  // The queue's entries are already optional, so a scripted nullopt and an empty queue look the
  // same to the caller. The entry is copied out first because pop_front destroys it.
  template <class T>
  static std::optional<T> Next(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    std::optional<T> next = queue.front();
    queue.pop_front();
    return next;
  }
};

}  // namespace talvex::testing
