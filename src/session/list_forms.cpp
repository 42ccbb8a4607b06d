/*
 * Presents the values of three dialog requests as list models, so that a front end can show each
 * as rows with chosen flags and needs no knowledge of what is listed. ListFor picks the model by
 * the type of value the request holds. Each model keeps a reference to that value, so the request
 * must outlive its list. Row k and chosen flag k mean the same entry throughout. A quantity choice
 * is written back as one index, a resolved selection is reported through a callback at each
 * change, and type deletion waits for its action and then reads its names again.
 */
#include "session/list_forms.h"

#include <algorithm>
#include <utility>

#include "engine/world_dialog_values.h"

namespace talvex {
namespace {

// What the three lists share: no action, no option, unless they say so.
class BasicList : public ListModel {
 public:
  std::string_view HelpTopic() const override { return {}; }
  std::vector<std::string> Columns() const override { return {}; }
  std::vector<std::string> Actions() const override { return {}; }
  // Enabled is the default, which ResolveList relies on for its "Unselect All"; a list whose
  // action needs a chosen line overrides this.
  bool ActionEnabled(size_t) const override { return true; }
  void Act(size_t) override {}
  std::optional<size_t> DoubleClickAction() const override { return std::nullopt; }
  std::string OptionLabel() const override { return {}; }
  bool Option() const override { return false; }
  void SetOption(bool) override {}
};

// Makes a one-cell row of each line and keeps the order, so a row's position still indexes the
// list it came from.
std::vector<std::vector<std::string>> Lines(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines) rows.push_back({line});
  return rows;
}

// "Select Numerical Quantity": one line, returned at OK.
class QuantityList final : public BasicList {
 public:
  explicit QuantityList(QuantityChoice& choice) : m_choice(choice) {}
  std::string Title() const override { return "Select Numerical Quantity"; }
  std::string Intro() const override { return {}; }
  std::string_view Name() const override { return "QuantityList"; }
  std::vector<std::string> Columns() const override { return {"Name", "Description", "Units"}; }
  std::vector<std::vector<std::string>> Rows() const override {
    std::vector<std::vector<std::string>> rows;
    for (const QuantityInfo& quantity : m_choice.quantities) {
      rows.push_back({quantity.name, quantity.description, quantity.units});
    }
    return rows;
  }
  bool Multiple() const override { return false; }
  // Turns the single index into one flag per row: with three quantities and selected 1 the flags
  // are false, true, false. An index past the end, as with an empty list, leaves no row chosen.
  std::vector<bool> Chosen() const override {
    std::vector<bool> chosen(m_choice.quantities.size(), false);
    if (m_choice.selected < chosen.size()) chosen[m_choice.selected] = true;
    return chosen;
  }
  // Only the first chosen flag counts, so false, false, true stores 2. With no flag set the
  // earlier selection stays.
  void Choose(std::vector<bool> chosen) override {
    const auto first = std::find(chosen.begin(), chosen.end(), true);
    if (first != chosen.end()) m_choice.selected = static_cast<size_t>(first - chosen.begin());
  }
  bool Returns() const override { return true; }

 private:
  QuantityChoice& m_choice;
};

// "Resolve Multiple Selection": the selection follows the chosen lines at once.
class ResolveList final : public BasicList {
 public:
  // Every line starts chosen, because the click has already selected all these objects.
  explicit ResolveList(ResolveSelectionRequest& request)
      : m_request(request), m_chosen(request.lines.size(), true) {}
  std::string Title() const override { return "Resolve Multiple Selection"; }
  std::string Intro() const override {
    return "Your click selected several objects that lie on top of each other. Click the one you "
           "meant to keep it alone selected; Ctrl-click adds or removes one.";
  }
  std::string_view Name() const override { return "ResolveList"; }
  std::vector<std::vector<std::string>> Rows() const override { return Lines(m_request.lines); }
  bool Multiple() const override { return true; }
  std::vector<bool> Chosen() const override { return m_chosen; }
  // The flags are stored before the callback runs, so Chosen() already gives the new state if it
  // is asked meanwhile. Without a callback only the list itself changes.
  void Choose(std::vector<bool> chosen) override {
    m_chosen = std::move(chosen);
    if (m_request.choose) m_request.choose(m_chosen);
  }
  bool Returns() const override { return false; }
  std::vector<std::string> Actions() const override { return {"Unselect All"}; }
  // Goes through Choose so that the world's selection is cleared along with the list's flags. The
  // index is ignored because there is only one action.
  void Act(size_t) override { Choose(std::vector<bool>(m_chosen.size(), false)); }
  std::string OptionLabel() const override {
    return "Always display this window if single click selects multiple objects";
  }
  bool Option() const override { return m_request.alwaysDisplay; }
  void SetOption(bool on) override {
    m_request.alwaysDisplay = on;
    if (m_request.keep) m_request.keep(on);
  }

 private:
  ResolveSelectionRequest& m_request;
  std::vector<bool> m_chosen;
};

// "Delete Object Types" and "Delete All of Type": the chosen names go at
// "Delete Selection" (or a double-click), and the list is read again.
class TypeDeletionList final : public BasicList {
 public:
  explicit TypeDeletionList(TypeDeletionRequest& request) : m_request(request) { Refill(); }
  std::string Title() const override { return m_request.title; }
  std::string Intro() const override { return m_request.explanation; }
  std::string_view Name() const override { return "TypeList"; }
  std::vector<std::vector<std::string>> Rows() const override { return Lines(m_names); }
  bool Multiple() const override { return true; }
  std::vector<bool> Chosen() const override { return m_chosen; }
  // The flags are cut or padded to one per name, because Act reads m_chosen at each index of
  // m_names: three flags for five names become five, the last two false.
  void Choose(std::vector<bool> chosen) override {
    m_chosen = std::move(chosen);
    m_chosen.resize(m_names.size(), false);
  }
  bool Returns() const override { return false; }
  std::vector<std::string> Actions() const override { return {"Delete Selection"}; }
  // The index is a position in Actions(), so 0 means "Delete Selection".
  std::optional<size_t> DoubleClickAction() const override { return 0; }
  bool ActionEnabled(size_t) const override {
    return std::find(m_chosen.begin(), m_chosen.end(), true) != m_chosen.end();
  }
  // Copies the chosen names out first and hands them over in one call, since Refill then replaces
  // both the names and the flags. With nothing chosen it returns before the callback and leaves
  // the list as it is.
  void Act(size_t) override {
    std::vector<std::string> chosen;
    for (size_t k = 0; k < m_names.size(); ++k) {
      if (m_chosen[k]) chosen.push_back(m_names[k]);
    }
    if (chosen.empty()) return;
    if (m_request.deleteNames) m_request.deleteNames(chosen);
    Refill();
  }

 private:
  // Reads the names afresh and clears every flag, because an old flag's position may now belong to
  // another name. Without a names callback the list is empty.
  void Refill() {
    m_names = m_request.names ? m_request.names() : std::vector<std::string>();
    m_chosen.assign(m_names.size(), false);
  }
  TypeDeletionRequest& m_request;
  std::vector<std::string> m_names;
  std::vector<bool> m_chosen;
};

}  // namespace

// Tries the three list types in turn and gives a null pointer for any other request, which callers
// must test for.
std::unique_ptr<ListModel> ListFor(DialogRequest& request) {
  if (auto* choice = request.Get<QuantityChoice>()) return std::make_unique<QuantityList>(*choice);
  if (auto* resolve = request.Get<ResolveSelectionRequest>()) {
    return std::make_unique<ResolveList>(*resolve);
  }
  if (auto* deletion = request.Get<TypeDeletionRequest>()) {
    return std::make_unique<TypeDeletionList>(*deletion);
  }
  return nullptr;
}

}  // namespace talvex
