#include "session/page_host.h"

#include <filesystem>

#include "session/page_requests.h"
#include "session/ui_text.h"

namespace talvex {

MessageAnswer PageHost::ShowMessage(std::string_view text, MessageButtons buttons) {
  if (buttons == MessageButtons::Ok) {
    m_banners.emplace_back(text);
    return MessageAnswer::Ok;
  }
  // Every question of the world is asked with AskMessage; one asked here
  // could not wait for the person, and takes the safe answer.
  return DefaultAnswer(buttons);
}

void PageHost::AskMessage(std::string_view text, MessageButtons buttons,
                          std::function<void(MessageAnswer)> answered) {
  struct Choice {
    const char* label;
    AnswerRole role;
    MessageAnswer answer;
  };
  static const Choice kOkChoice{"OK", AnswerRole::Ok, MessageAnswer::Ok};
  static const Choice kCancelChoice{"Cancel", AnswerRole::Cancel, MessageAnswer::Cancel};
  static const Choice kYesChoice{"&Yes", AnswerRole::Yes, MessageAnswer::Yes};
  static const Choice kNoChoice{"&No", AnswerRole::No, MessageAnswer::No};
  std::vector<Choice> choices;
  switch (buttons) {
    case MessageButtons::Ok: choices = {kOkChoice}; break;
    case MessageButtons::OkCancel: choices = {kOkChoice, kCancelChoice}; break;
    case MessageButtons::YesNo: choices = {kYesChoice, kNoChoice}; break;
    case MessageButtons::YesNoCancel: choices = {kYesChoice, kNoChoice, kCancelChoice}; break;
  }
  Question question;
  question.title = UiText("Talvex");
  question.text = std::string(text);
  question.tone = Question::Tone::Question;
  // Closing the box, and the default, are the safe answer, as on the desktop.
  const MessageAnswer safe = DefaultAnswer(buttons);
  for (size_t k = 0; k < choices.size(); ++k) {
    question.buttons.push_back({UiText(choices[k].label), choices[k].role});
    if (choices[k].answer == safe)
      question.defaultIndex = question.cancelIndex = static_cast<int>(k);
  }
  m_requests->AddQuestion(question, [choices, answered = std::move(answered)](int index) {
    answered(choices[static_cast<size_t>(index)].answer);
  });
}

std::optional<std::string> PageHost::ChooseExportFile(std::string_view defaultName) {
  std::error_code ignored;
  std::filesystem::create_directories(downloadFolder, ignored);
  // Only the name's last part: the page decides where its files go.
  const std::string name = std::filesystem::path(defaultName).filename().string();
  const std::string path = downloadFolder + "/" + (name.empty() ? "data.txt" : name);
  m_exports.push_back(path);
  return path;
}

void PageHost::AskLater(std::shared_ptr<DialogRequest> request, std::function<void()> done) {
  m_requests->AddDialog(std::move(request), std::move(done));
}

}  // namespace talvex
