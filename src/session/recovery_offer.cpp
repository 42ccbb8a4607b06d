/*
 * Asks the person about each leftover copy of unsaved work, one question at a time. Answers arrive
 * through callbacks, so the progress lives in a shared Offer that each pending callback keeps
 * alive. Each answer ends by calling OfferNext again, until the list runs out and done is called.
 * The front end and the copies are held by plain pointer and must outlive the last answer.
 */
#include "session/recovery_offer.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "session/ui_text.h"

namespace talvex {
namespace {

std::string NameOf(const KeptCopy& copy) {
  return copy.originalPath.empty() ? UiText("an untitled world")
                                   : std::filesystem::path(copy.originalPath).filename().string();
}

// The values are button positions, so they must stay in step with the order of the buttons in
// RecoverQuestion.
enum RecoverAnswer { kRestore = 0, kDiscard = 1, kNotNow = 2 };
// Matches the button order in UnreadableCopyQuestion in the same way.
enum UnreadableAnswer { kDiscardUnreadable = 0, kKeepForLater = 1 };

// The orphans still to be offered, one answer after another: an answer may
// come after the question's caller has returned.
struct Offer {
  FrontEnd* front;
  KeptCopies* copies;
  RestoreCopy restore;
  std::function<void()> done;
  std::vector<KeptCopy> orphans;
  size_t next = 0;
};

void OfferNext(const std::shared_ptr<Offer>& offer) {
  if (offer->next >= offer->orphans.size()) {
    if (offer->done) offer->done();
    return;
  }
  // The index moves on before the question is asked, so even an answer given at once finds the
  // next orphan. The callback takes its own copy of the record.
  const KeptCopy copy = offer->orphans[offer->next++];
  offer->front->Ask(RecoverQuestion(copy), [offer, copy](int answer) {
    if (answer == kDiscard) {
      offer->copies->Discard(copy.key);
    } else if (answer == kRestore && !offer->restore(copy)) {
      offer->front->Ask(UnreadableCopyQuestion(copy), [offer, copy](int unreadable) {
        if (unreadable == kDiscardUnreadable) offer->copies->Discard(copy.key);
        OfferNext(offer);
      });
      // The second question's callback carries on the chain; falling through here would ask about
      // the next orphan twice.
      return;
    }
    // Not Now comes straight here, leaving the copy in the store.
    OfferNext(offer);
  });
}

}  // namespace

Question RecoverQuestion(const KeptCopy& copy) {
  Question question;
  question.title = UiText("Recover Unsaved Work");
  question.text = UiTextWith(
      "Talvex stopped before changes to %1 were saved. A copy was kept at %2.\n\nRestore it?",
      {NameOf(copy), copy.keptAtText});
  question.tone = Question::Tone::Question;
  question.buttons = {{UiText("&Restore"), AnswerRole::Yes},
                      {UiText("&Discard"), AnswerRole::Discard},
                      {UiText("&Not Now"), AnswerRole::Cancel}};
  question.defaultIndex = kRestore;
  question.cancelIndex = kNotNow;
  return question;
}

Question UnreadableCopyQuestion(const KeptCopy& copy) {
  Question question;
  question.title = UiText("Recover Unsaved Work");
  question.text = UiTextWith(
      "The kept copy of %1 could not be read. It may have been cut short, or written by another "
      "version of Talvex.\n\n%2 is left as it is.",
      {NameOf(copy), copy.originalPath.empty() ? UiText("Nothing") : copy.originalPath});
  question.tone = Question::Tone::Warning;
  question.buttons = {{UiText("&Discard"), AnswerRole::Discard},
                      {UiText("&Keep for Later"), AnswerRole::Cancel}};
  // Both Enter and Escape keep the copy, so discarding takes a deliberate choice.
  question.defaultIndex = kKeepForLater;
  question.cancelIndex = kKeepForLater;
  return question;
}

void OfferRecovery(FrontEnd& front, KeptCopies& copies, RestoreCopy restore,
                   std::function<void()> done) {
  // The orphans are listed once, at the start; copies that appear later are not offered in this
  // round.
  auto offer = std::make_shared<Offer>(
      Offer{&front, &copies, std::move(restore), std::move(done), copies.Orphans(), 0});
  OfferNext(offer);
}

}  // namespace talvex
