#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_request.h"
#include "platform/form.h"
#include "platform/list_form.h"
#include "session/front_end.h"

namespace talvex {

class InteractionChoices;
struct MonitorControlValues;

// What a page has been asked and not yet answered: dialogs of the world,
// questions, file names and choices of the core. A page cannot block, so
// each request waits here under a number, described in JSON, until the
// person answers it; the newest is on top (a nested dialog over the form
// that opened it). Answering calls the request's completion, which may ask
// something more.
class PageRequests {
 public:
  int AddDialog(std::shared_ptr<DialogRequest> request, std::function<void()> done);
  int AddQuestion(const Question& question, std::function<void(int)> answered);
  int AddFileChoice(bool save, const FileChoice& choice,
                    std::function<void(std::optional<ChosenFile>)> chosen);
  int AddChoice(const std::string& title, const std::string& label,
                const std::vector<std::string>& choices, int preselected,
                std::function<void(std::optional<int>)> chosen);

  // The numbers of the requests waiting, oldest first.
  std::vector<int> Waiting() const;
  bool Empty() const { return m_entries.empty(); }
  // A request as the page renders it: {"id":…, "kind": "form" | "list" |
  // "interactions" | "monitor-control" | "question" | "open" | "save" |
  // "choose" | "unknown", …}; "null" when there is no such request.
  std::string Describe(int id) const;

  // A form's field edited; what is wrong with the text, or nothing.
  std::optional<std::string> Edit(int id, size_t field, std::string_view text);
  // A form's button pressed (it may open a nested request on top).
  void Press(int id, size_t field);
  // A form's preview, drawn into the rectangle from a to b.
  void DrawPreview(int id, size_t field, Canvas& canvas, LogicalPoint a, LogicalPoint b) const;
  // A list's lines chosen, an action pressed, its option set.
  void ChooseLines(int id, const std::vector<bool>& chosen);
  void Act(int id, size_t action);
  void SetOption(int id, bool on);
  // The Interactions view: the pair shown, the next pair, an entry made
  // active or its details edited.
  void ChoosePair(int id, int first, int second);
  void NextPair(int id);
  void MakeActive(int id, int entry);
  void EditDetails(int id, int entry);
  // Monitor Control: a record's field, the heater, the type's dialog.
  std::optional<std::string> EditControl(int id, int record, std::string_view field,
                                         std::string_view text);
  void EditMonitorType(int id);

  // A dialog closed: OK (accepted) or Cancel/Close. False, with the dialog
  // still open, when its values cannot be accepted as they stand.
  bool Close(int id, bool accepted);
  // A question's button (its index), or a choice (-1: none).
  void Answer(int id, int index);
  // A file named or picked (nothing: cancelled).
  void AnswerFile(int id, std::optional<std::string> path, int filter = 0);

  // Forgets every request unanswered (the world they belong to is gone).
  void Clear() { m_entries.clear(); }
  // The number the next request will have; forgets those before a number
  // (a world's, when another that has asked since takes its place).
  int NextId() const { return m_next; }
  void DropOlderThan(int id) { m_entries.erase(m_entries.begin(), m_entries.lower_bound(id)); }
  // Forgets those from a number on (a world that could not be read).
  void DropFrom(int id) { m_entries.erase(m_entries.lower_bound(id), m_entries.end()); }

 private:
  enum class Kind {
    Form,
    List,
    Interactions,
    MonitorControl,
    Unknown,
    Question,
    Open,
    Save,
    Choose
  };
  struct Entry {
    Kind kind = Kind::Unknown;
    std::shared_ptr<DialogRequest> request;
    std::unique_ptr<FormModel> form;
    std::unique_ptr<ListModel> list;
    std::function<void()> done;
    Question question;
    std::function<void(int)> answered;
    FileChoice file;
    std::function<void(std::optional<ChosenFile>)> chosen;
    std::vector<std::string> choices;
    std::string label;
    int preselected = 0;
    std::function<void(std::optional<int>)> picked;
  };
  int Add(Entry entry);
  Entry* Find(int id);
  const Entry* Find(int id) const;
  // Removes the entry and hands it over, for its completion to run after it
  // has left the list (the completion may add more).
  std::optional<Entry> Take(int id);

  std::map<int, Entry> m_entries;
  int m_next = 1;
};

}  // namespace talvex
