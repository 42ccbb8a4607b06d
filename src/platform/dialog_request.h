#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace talvex {

// A dialog the world asks a person to fill in, named by the type of the
// values it shows. The host edits the values in place and says whether the
// person accepted them; a host that knows no dialog for the type cancels.
class DialogRequest {
 public:
  template <class Values>
  explicit DialogRequest(Values& values) : m_type(typeid(Values)), m_values(&values) {}

  // A request that owns its values, for an answer that may come after the
  // asker's frame has gone.
  template <class Values>
  static std::shared_ptr<DialogRequest> Owning(Values values) {
    auto owned = std::make_shared<Values>(std::move(values));
    auto request = std::make_shared<DialogRequest>(*owned);
    request->m_keep = std::move(owned);
    return request;
  }

  std::type_index Type() const { return m_type; }
  // The values, when the request is of that type; nothing otherwise.
  template <class Values>
  Values* Get() const {
    return m_type == std::type_index(typeid(Values)) ? static_cast<Values*>(m_values) : nullptr;
  }

  bool accepted = false;

 private:
  template <class Values>
  friend std::shared_ptr<DialogRequest> SharedRequest(std::shared_ptr<Values> values);

  std::type_index m_type;
  void* m_values;
  std::shared_ptr<void> m_keep;
};

// A request on values that others share (a view model the dialog acts
// through while it is open), kept alive as long as the request.
template <class Values>
std::shared_ptr<DialogRequest> SharedRequest(std::shared_ptr<Values> values) {
  auto request = std::make_shared<DialogRequest>(*values);
  request->m_keep = std::move(values);
  return request;
}

// Answers dialog requests by the type of their values. Context is what every
// answer is given besides the values (the desktop's parent window, say).
template <class... Context>
class DialogTable {
 public:
  // answer(context..., values&) edits the values and returns true when the
  // person accepted them.
  template <class Values, class Answer>
  void On(Answer answer) {
    m_answers[std::type_index(typeid(Values))] = [answer = std::move(answer)](
                                                     Context... context, DialogRequest& request) {
      return static_cast<bool>(answer(context..., *request.Get<Values>()));
    };
  }
  void Forget(std::type_index type) { m_answers.erase(type); }
  // Runs the request's dialog; a request nobody answers is cancelled.
  void Answer(Context... context, DialogRequest& request) const {
    const auto found = m_answers.find(request.Type());
    request.accepted = found != m_answers.end() && found->second(context..., request);
  }

 private:
  std::unordered_map<std::type_index, std::function<bool(Context..., DialogRequest&)>> m_answers;
};

}  // namespace talvex
