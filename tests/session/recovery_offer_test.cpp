// Offering kept copies of unsaved work after a program stopped, whatever
// stores them and whichever front end asks.
#include "session/recovery_offer.h"

#include <gtest/gtest.h>

#include "support/scripted_front_end.h"

namespace talvex {
namespace {

// Orphans returns whatever the test placed in orphans, and Discard only notes the key without
// shortening that list, so the tests judge by discarded.
class MemoryCopies : public KeptCopies {
 public:
  std::vector<KeptCopy> Orphans() override { return orphans; }
  void Discard(const std::string& key) override { discarded.push_back(key); }
  std::vector<KeptCopy> orphans;
  std::vector<std::string> discarded;
};

// These are the button indexes of the first question about a copy. The question that follows a
// failed restore numbers its buttons differently: there 0 discards and 1 keeps.
constexpr int kRestore = 0, kDiscard = 1, kNotNow = 2;

TEST(RecoveryOffer, EachAnswerDoesWhatItSays) {
  MemoryCopies copies;
  // The copy with key b has an empty path, so its question must speak of an untitled world instead
  // of a file name.
  copies.orphans = {{"a", "/lessons/gas.vxw", 1, "18/12/2026 03:00"},
                    {"b", "", 2, "18/12/2026 03:01"},
                    {"c", "/lessons/piston.vxw", 3, "18/12/2026 03:02"}};
  testing::ScriptedFrontEnd front;
  front.answers = {kRestore, kDiscard, kNotNow};
  std::vector<std::string> restored;
  bool done = false;
  // ScriptedFrontEnd answers inside Ask, so the whole chain of questions has run when this call
  // returns and the results can be checked directly.
  OfferRecovery(
      front, copies,
      [&restored](const KeptCopy& copy) {
        restored.push_back(copy.key);
        return true;
      },
      [&done] { done = true; });
  // This is an ASSERT because the lines below index questions, which must not be read past its
  // end.
  ASSERT_EQ(front.questions.size(), 3u);
  EXPECT_NE(front.questions[0].text.find("gas.vxw"), std::string::npos);
  EXPECT_NE(front.questions[0].text.find("18/12/2026 03:00"), std::string::npos);
  EXPECT_NE(front.questions[1].text.find("an untitled world"), std::string::npos);
  EXPECT_EQ(restored, std::vector<std::string>{"a"});
  EXPECT_EQ(copies.discarded, std::vector<std::string>{"b"});  // c is offered again next time
  EXPECT_TRUE(done);
  // Closing the box is Not Now, never Discard.
  EXPECT_EQ(front.questions[0].cancelIndex, kNotNow);
}

TEST(RecoveryOffer, ACopyThatDoesNotReadBackIsNeverOpenedAndMayBeKept) {
  MemoryCopies copies;
  copies.orphans = {{"a", "/lessons/gas.vxw", 1, "then"}, {"b", "/lessons/ice.vxw", 2, "then"}};
  testing::ScriptedFrontEnd front;
  // Restore the first (unreadable), keep it for later; restore the second
  // (unreadable), discard it.
  front.answers = {kRestore, 1, kRestore, 0};
  // The restore callback fails for both copies, so each one raises a second question: two copies
  // make four.
  OfferRecovery(front, copies, [](const KeptCopy&) { return false; });
  ASSERT_EQ(front.questions.size(), 4u);
  EXPECT_NE(front.questions[1].text.find("could not be read"), std::string::npos);
  EXPECT_NE(front.questions[1].text.find("/lessons/gas.vxw is left as it is"), std::string::npos);
  EXPECT_EQ(copies.discarded, std::vector<std::string>{"b"});
}

TEST(RecoveryOffer, NothingKeptAsksNothing) {
  MemoryCopies copies;
  testing::ScriptedFrontEnd front;
  bool done = false;
  // The done callback must run even when there was nothing to ask, or a caller waiting for it
  // would never go on.
  OfferRecovery(
      front, copies, [](const KeptCopy&) { return true; }, [&done] { done = true; });
  EXPECT_TRUE(front.questions.empty());
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace talvex
