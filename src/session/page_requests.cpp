/*
 * Keeps what waits for the person in a map from number to entry, describes an entry to the page as
 * JSON, and applies what the page sends back. Adding a request files its data together with the
 * completion to run at the end; edits in between change the form, list or values the entry holds,
 * so the next description shows them. Closing or answering takes the entry out of the map first
 * and runs its completion afterwards, since that may add requests of its own. A number that is not
 * waiting, or whose request is of the wrong kind, has no effect.
 */
#include "session/page_requests.h"

#include <utility>

#include "engine/interaction_choices.h"
#include "objects/monitor_values.h"
#include "session/form_json.h"
#include "session/forms.h"
#include "session/help_address.h"
#include "session/json_text.h"
#include "session/list_forms.h"
#include "session/ui_text.h"

namespace talvex {
namespace {

// The words are what the page receives as "tone", so changing one here means changing the page's
// side too. The return after the switch covers a value outside the enumeration.
std::string_view ToneName(Question::Tone tone) {
  switch (tone) {
    case Question::Tone::Information: return "information";
    case Question::Tone::Question: return "question";
    case Question::Tone::Warning: return "warning";
  }
  return "question";
}

// Gives the word sent as a button's "role". The page answers with the button's index, not with
// this word, so the role describes the button without deciding the answer.
std::string_view RoleName(AnswerRole role) {
  switch (role) {
    case AnswerRole::Ok: return "ok";
    case AnswerRole::Yes: return "yes";
    case AnswerRole::No: return "no";
    case AnswerRole::Cancel: return "cancel";
    case AnswerRole::Discard: return "discard";
  }
  return "ok";
}

// A JSON object's text with its id put first.
std::string WithId(int id, const std::string& object) {
  // Splices the id in after the opening brace: with id 7, {"kind":"list"} becomes
  // {"id":7,"kind":"list"}. An object of two characters is just {}, which must get no comma and
  // becomes {"id":7}. The text must therefore start with its brace, with no space before it.
  return "{\"id\":" + std::to_string(id) + (object.size() > 2 ? "," : "") + object.substr(1);
}

std::string InteractionsJson(const InteractionChoices& view) {
  JsonText json;
  json.BeginObject()
      .Member("kind", "interactions")
      .Member("title", UiText("Specify Interactions"))
      .Member("help", HelpAddressOf("interactions").Text())
      .Member("types", view.TypeNames())
      .Member("first", view.First())
      .Member("second", view.Second())
      .Member("entries", view.Entries())
      .Member("active", view.ActiveIndex());
  // Runs parallel to "entries": details[k] belongs to entries[k], and the same k is the index that
  // MakeActive and EditDetails take.
  json.Key("details").BeginArray();
  for (int k = 0; k < static_cast<int>(view.Entries().size()); ++k) {
    json.BeginObject()
        .Member("description", view.Description(k))
        .Member("canMakeActive", view.CanMakeActive(k))
        .Member("canEdit", view.CanEditDetails(k))
        .EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

// Reads the values afresh at each call, so a type changed through EditMonitorType or a field set
// by EditControl shows up the next time the page asks for the description.
std::string MonitorControlJson(const MonitorControlValues& values) {
  JsonText json;
  json.BeginObject()
      .Member("kind", "monitor-control")
      .Member("title", UiText("Edit Control Settings for One Monitor"))
      .Member("help", HelpAddressOf("building").Text())
      .Member("description", UiText(MonitorControlDescription(values.control)))
      .Member("fixing", values.control == MonitorKind::Fixer)
      .Member("heating", values.control == MonitorKind::Heater)
      .Member("power", values.power)
      .Member("active", values.active)
      .Member("canEditType", static_cast<bool>(values.editType));
  // The order matters: a record's place in this array is the number the page passes to EditControl
  // as record.
  json.Key("records").BeginArray();
  for (const MonitorRecordValues& record : values.records) {
    json.BeginObject()
        .Member("type", record.moleculeType)
        .Member("temperature", record.temperature)
        .Member("fixTemperature", record.fixTemperature)
        .Member("density", record.density)
        .Member("fixDensity", record.fixDensity)
        .EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

// Both limits are allowed: with 5 to 1000, "5" and "1000" pass while "1001" gives nothing. Text
// that is no number gives nothing as well, so callers have a single failure to report.
std::optional<double> NumberIn(std::string_view text, double min, double max) {
  const std::optional<double> value = ParseNumberText(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

}  // namespace

// Numbers only rise and are not reused, even after Clear. A late answer to a closed dialog thus
// cannot hit a newer one, and the rising order is what DropOlderThan and DropFrom cut by.
int PageRequests::Add(Entry entry) {
  const int id = m_next++;
  m_entries.emplace(id, std::move(entry));
  return id;
}

// The pointer stays good while other requests are added, because a map does not move its entries
// on insertion; it ends when this entry is taken or dropped. Look the number up again after
// running code that may close requests.
PageRequests::Entry* PageRequests::Find(int id) {
  const auto found = m_entries.find(id);
  return found == m_entries.end() ? nullptr : &found->second;
}

const PageRequests::Entry* PageRequests::Find(int id) const {
  const auto found = m_entries.find(id);
  return found == m_entries.end() ? nullptr : &found->second;
}

// The entry is moved out before the erase, which would otherwise destroy its completion along with
// it. Entries hold unique pointers, so they can be moved but not copied.
std::optional<PageRequests::Entry> PageRequests::Take(int id) {
  const auto found = m_entries.find(id);
  if (found == m_entries.end()) return std::nullopt;
  Entry entry = std::move(found->second);
  m_entries.erase(found);
  return entry;
}

int PageRequests::AddDialog(std::shared_ptr<DialogRequest> request, std::function<void()> done) {
  Entry entry;
  // The kinds are tried in turn: a form, then a list, then the two views with their own JSON. A
  // request that matches none keeps Kind::Unknown, and can still be described and closed so that
  // its completion runs.
  entry.form = FormFor(*request);
  if (entry.form) {
    entry.kind = Kind::Form;
  } else if ((entry.list = ListFor(*request))) {
    entry.kind = Kind::List;
  } else if (request->Get<InteractionChoices>() != nullptr) {
    entry.kind = Kind::Interactions;
  } else if (request->Get<MonitorControlValues>() != nullptr) {
    entry.kind = Kind::MonitorControl;
  }
  // Moved only now, because the tests above still read the request. The entry shares ownership of
  // it, which keeps the values alive that Describe and the edit methods fetch from it.
  entry.request = std::move(request);
  entry.done = std::move(done);
  return Add(std::move(entry));
}

int PageRequests::AddQuestion(const Question& question, std::function<void(int)> answered) {
  Entry entry;
  entry.kind = Kind::Question;
  entry.question = question;
  entry.answered = std::move(answered);
  return Add(std::move(entry));
}

int PageRequests::AddFileChoice(bool save, const FileChoice& choice,
                                std::function<void(std::optional<ChosenFile>)> chosen) {
  Entry entry;
  entry.kind = save ? Kind::Save : Kind::Open;
  entry.file = choice;
  entry.chosen = std::move(chosen);
  return Add(std::move(entry));
}

int PageRequests::AddChoice(const std::string& title, const std::string& label,
                            const std::vector<std::string>& choices, int preselected,
                            std::function<void(std::optional<int>)> chosen) {
  Entry entry;
  entry.kind = Kind::Choose;
  // A choice borrows the question's title field; Describe reads it back from there.
  entry.question.title = title;
  entry.label = label;
  entry.choices = choices;
  entry.preselected = preselected;
  entry.picked = std::move(chosen);
  return Add(std::move(entry));
}

std::vector<int> PageRequests::Waiting() const {
  std::vector<int> ids;
  // The map is sorted by number and numbers rise, which gives oldest first without a sort; the
  // last one is the newest request.
  for (const auto& [id, entry] : m_entries) ids.push_back(id);
  return ids;
}

// The interactions and monitor kinds use the result of Get without a test: AddDialog sets those
// kinds only after finding that very type in the request.
std::string PageRequests::Describe(int id) const {
  const Entry* entry = Find(id);
  if (entry == nullptr) return "null";
  switch (entry->kind) {
    case Kind::Form: return WithId(id, FormJson(*entry->form));
    case Kind::List: return WithId(id, ListJson(*entry->list));
    case Kind::Interactions:
      return WithId(id, InteractionsJson(*entry->request->Get<InteractionChoices>()));
    case Kind::MonitorControl:
      return WithId(id, MonitorControlJson(*entry->request->Get<MonitorControlValues>()));
    case Kind::Unknown: return WithId(id, "{\"kind\":\"unknown\"}");
    case Kind::Question: {
      const Question& question = entry->question;
      JsonText json;
      json.BeginObject()
          .Member("kind", "question")
          .Member("title", question.title)
          .Member("text", question.text)
          .Member("tone", ToneName(question.tone))
          .Member("default", question.defaultIndex)
          .Member("cancel", question.cancelIndex);
      json.Key("buttons").BeginArray();
      for (const AnswerButton& button : question.buttons) {
        json.BeginObject()
            .Member("label", button.label)
            .Member("role", RoleName(button.role))
            .EndObject();
      }
      json.EndArray().EndObject();
      return WithId(id, json.Text());
    }
    case Kind::Open:
    case Kind::Save: {
      JsonText json;
      json.BeginObject()
          .Member("kind", entry->kind == Kind::Save ? "save" : "open")
          .Member("title", entry->file.title)
          .Member("suggested", entry->file.suggested)
          .Member("filters", entry->file.filters)
          .EndObject();
      return WithId(id, json.Text());
    }
    case Kind::Choose: {
      JsonText json;
      json.BeginObject()
          .Member("kind", "choose")
          .Member("title", entry->question.title)
          .Member("label", entry->label)
          .Member("choices", entry->choices)
          .Member("preselected", entry->preselected)
          .EndObject();
      return WithId(id, json.Text());
    }
  }
  return "null";
}

std::optional<std::string> PageRequests::Edit(int id, size_t field, std::string_view text) {
  Entry* entry = Find(id);
  // Unlike the calls that return nothing, this one tells the page why the text was not taken. A
  // number that belongs to a list or a question gets the same words as a closed dialog.
  if (entry == nullptr || !entry->form) return UiText("That dialog is closed.");
  return EditField(*entry->form, field, text);
}

void PageRequests::Press(int id, size_t field) {
  Entry* entry = Find(id);
  if (entry == nullptr || !entry->form || field >= entry->form->FieldCount()) return;
  // The form shows its values afresh whenever the page describes it again.
  entry->form->Press(field, [] {});
}

void PageRequests::DrawPreview(int id, size_t field, Canvas& canvas, LogicalPoint a,
                               LogicalPoint b) const {
  const Entry* entry = Find(id);
  if (entry == nullptr || !entry->form || field >= entry->form->FieldCount()) return;
  entry->form->DrawPreview(field, canvas, a, b);
}

void PageRequests::ChooseLines(int id, const std::vector<bool>& chosen) {
  Entry* entry = Find(id);
  if (entry == nullptr || !entry->list) return;
  // One flag per row is required. With 4 rows, a selection of 3 or 5 flags is dropped whole rather
  // than applied in part.
  if (chosen.size() != entry->list->Rows().size()) return;
  entry->list->Choose(chosen);
}

void PageRequests::Act(int id, size_t action) {
  Entry* entry = Find(id);
  if (entry == nullptr || !entry->list || action >= entry->list->Actions().size()) return;
  // Asked again at the moment of the press, since the action may have been disabled after the page
  // last drew the list.
  if (entry->list->ActionEnabled(action)) entry->list->Act(action);
}

void PageRequests::SetOption(int id, bool on) {
  Entry* entry = Find(id);
  if (entry != nullptr && entry->list) entry->list->SetOption(on);
}

void PageRequests::ChoosePair(int id, int first, int second) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->kind != Kind::Interactions) return;
  InteractionChoices& view = *entry->request->Get<InteractionChoices>();
  // Both indexes count into the type names: with 3 types, 0 to 2 are accepted. The same type may
  // be given twice.
  const auto count = static_cast<int>(view.TypeNames().size());
  if (first < 0 || second < 0 || first >= count || second >= count) return;
  view.ChoosePair(first, second);
}

void PageRequests::NextPair(int id) {
  Entry* entry = Find(id);
  if (entry != nullptr && entry->kind == Kind::Interactions) {
    entry->request->Get<InteractionChoices>()->ShowNextPair();
  }
}

void PageRequests::MakeActive(int id, int index) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->kind != Kind::Interactions) return;
  InteractionChoices& view = *entry->request->Get<InteractionChoices>();
  // The view itself decides whether the entry may become active; this is the same test the page
  // was told as "canMakeActive".
  if (view.CanMakeActive(index)) view.MakeActive(index);
}

void PageRequests::EditDetails(int id, int index) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->kind != Kind::Interactions) return;
  InteractionChoices& view = *entry->request->Get<InteractionChoices>();
  if (view.CanEditDetails(index)) view.EditDetails(index);
}

std::optional<std::string> PageRequests::EditControl(int id, int record, std::string_view field,
                                                     std::string_view text) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->kind != Kind::MonitorControl) {
    return UiText("That dialog is closed.");
  }
  MonitorControlValues& values = *entry->request->Get<MonitorControlValues>();
  // Used by the on/off fields alone. Other text than "1" or "true" means off and is not reported
  // as an error.
  const bool on = text == "1" || text == "true";
  // These two belong to the monitor as a whole, so they are handled before the record number is
  // checked and work whatever that number is.
  if (field == "power" || field == "active") {
    if (field == "active") {
      values.active = on;
      return std::nullopt;
    }
    const std::optional<double> power = NumberIn(text, -100000, 100000);
    if (!power) return UiText("Enter a number from -100000 to 100000.");
    values.power = *power;
    return std::nullopt;
  }
  if (record < 0 || record >= static_cast<int>(values.records.size())) {
    return UiText("There is no such molecule type.");
  }
  MonitorRecordValues& row = values.records[static_cast<size_t>(record)];
  if (field == "fixTemperature") {
    row.fixTemperature = on;
  } else if (field == "fixDensity") {
    row.fixDensity = on;
  } else if (field == "temperature") {
    // The limits stand here and again in the message below, and must be changed together. On
    // failure the record keeps its old value: "1200" returns the message and leaves the
    // temperature as it was.
    const std::optional<double> value = NumberIn(text, 5, 1000);
    if (!value) return UiText("Enter a number from 5 to 1000.");
    row.temperature = *value;
  } else if (field == "density") {
    const std::optional<double> value = NumberIn(text, 0, 100);
    if (!value) return UiText("Enter a number from 0 to 100.");
    row.density = *value;
  } else {
    return UiText("There is no such field.");
  }
  return std::nullopt;
}

void PageRequests::EditMonitorType(int id) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->kind != Kind::MonitorControl) return;
  MonitorControlValues& values = *entry->request->Get<MonitorControlValues>();
  if (!values.editType) return;
  // The type's dialog opens on top; its answer reaches this one if it is still open.
  values.editType([this, id](MonitorKind kind) {
    // Looked up by number instead of keeping a pointer, since the dialog may have been closed in
    // the meantime. As numbers are not reused, an entry found here is the same monitor dialog.
    if (Entry* still = Find(id)) still->request->Get<MonitorControlValues>()->control = kind;
  });
}

bool PageRequests::Close(int id, bool accepted) {
  Entry* entry = Find(id);
  // Relies on the order of Kind: the dialog kinds, Unknown included, come before Question. A new
  // dialog kind must be declared before Question, or it could not be closed here.
  if (entry == nullptr || entry->kind >= Kind::Question) return false;
  // Tested before the entry is taken, so a refused OK leaves the dialog open with its values.
  // Cancelling skips the test.
  if (accepted && entry->form && !entry->form->CanAccept()) return false;
  std::optional<Entry> taken = Take(id);
  // Must be set before the completion runs: done takes no argument, so the request is where the
  // outcome is recorded.
  taken->request->accepted = accepted;
  if (taken->done) taken->done();
  return true;
}

void PageRequests::Answer(int id, int index) {
  Entry* entry = Find(id);
  if (entry == nullptr) return;
  if (entry->kind == Kind::Question) {
    const auto count = static_cast<int>(entry->question.buttons.size());
    // A question's completion needs a real button, so an index outside the list counts as
    // cancelling: with 2 buttons, -1 or 2 becomes cancelIndex.
    if (index < 0 || index >= count) index = entry->question.cancelIndex;
    std::optional<Entry> taken = Take(id);
    if (taken->answered) taken->answered(index);
  } else if (entry->kind == Kind::Choose) {
    std::optional<Entry> taken = Take(id);
    std::optional<int> picked;
    // A choice can be left without an answer, so here an index out of range becomes nothing
    // instead of a default. With 3 choices, 2 is passed on while -1 and 3 give nothing.
    if (index >= 0 && index < static_cast<int>(taken->choices.size())) picked = index;
    if (taken->picked) taken->picked(picked);
  }
}

void PageRequests::AnswerFile(int id, std::optional<std::string> path, int filter) {
  Entry* entry = Find(id);
  if (entry == nullptr || (entry->kind != Kind::Open && entry->kind != Kind::Save)) return;
  std::optional<Entry> taken = Take(id);
  std::optional<ChosenFile> chosen;
  // An empty path counts as cancelled, just like no path. The completion runs in either case, so
  // whoever asked learns that no file was chosen.
  if (path && !path->empty()) chosen = ChosenFile{*path, filter};
  if (taken->chosen) taken->chosen(chosen);
}

}  // namespace talvex
