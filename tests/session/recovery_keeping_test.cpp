// Keeping copies of unsaved work: when a copy is written, when it goes, and
// which copies are orphans, over a store in memory as the page's storage or
// the desktop's folder would hold them.
#include "session/recovery_keeping.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/sim.h"
#include "platform/clock.h"
#include "session/document_session.h"
#include "session/kept_copy.h"
#include "support/session_host.h"

namespace talvex {
namespace {

class MemoryStore : public CopyStore {
 public:
  std::string NewKey() override { return "copy" + std::to_string(++m_next); }
  void Claim(const std::string& key) override { claimed[key] = true; }
  void Release(const std::string& key) override { claimed.erase(key); }
  bool Write(const std::string& key, const std::string& originalPath, const std::string& text,
             std::string* reason) override {
    ++writes;
    if (!failWith.empty()) {
      *reason = failWith;
      return false;
    }
    copies[key] = {originalPath, text};
    return true;
  }
  void Remove(const std::string& key) override { copies.erase(key); }
  std::optional<std::string> Read(const std::string& key) override {
    const auto found = copies.find(key);
    if (found == copies.end()) return std::nullopt;
    return found->second.second;
  }
  std::vector<StoredCopy> Stored() override {
    std::vector<StoredCopy> stored;
    for (const auto& [key, copy] : copies) {
      stored.push_back({{key, copy.first, 0, "then"}, heldElsewhere.count(key) != 0});
    }
    return stored;
  }
  std::string Place() const override { return "the test's memory"; }

  std::map<std::string, std::pair<std::string, std::string>> copies;  // key: path, text
  std::map<std::string, bool> claimed;
  std::map<std::string, bool> heldElsewhere;
  std::string failWith;
  int writes = 0;

 private:
  int m_next = 0;
};

// A document open in a session whose world tells it of unsaved changes.
struct OpenDocument {
  explicit OpenDocument(Clock& clock) : session(&host, &clock) { host.session = &session; }
  testing::SessionHost host;
  DocumentSession session;
};

class RecoveryKeepingTest : public ::testing::Test {
 protected:
  ManualClock clock;
  MemoryStore store;
};

TEST_F(RecoveryKeepingTest, ACopyIsWrittenAShortWhileAfterTheFirstChangeAndGoesOnSave) {
  OpenDocument document(clock);
  RecoveryKeeping keeping(store, clock);
  keeping.Follow(document.session);
  const std::string key = *keeping.KeyOf(document.session);
  EXPECT_TRUE(store.claimed.count(key));
  keeping.Changed(document.session);  // a redraw with nothing unsaved
  EXPECT_FALSE(keeping.NextDueMs());

  document.session.Sim().RunCommand("objtype mol name A");
  keeping.Changed(document.session);
  ASSERT_TRUE(keeping.NextDueMs());
  const int64_t due = *keeping.NextDueMs();
  EXPECT_EQ(due, static_cast<int64_t>(clock.NowMs()) + RecoveryKeeping::kDelayMs);
  // Later changes ride along: the copy is not put off by a world that keeps changing.
  clock.Advance(1500);
  document.session.Sim().RunCommand("mol A x 1 y 1 vx 0 vy 0");
  keeping.Changed(document.session);
  EXPECT_EQ(*keeping.NextDueMs(), due);
  keeping.KeepDue();
  EXPECT_EQ(store.writes, 0);
  clock.Advance(500);
  std::vector<std::string> kept;
  keeping.onKept = [&kept](const std::string& k) { kept.push_back(k); };
  keeping.KeepDue();
  ASSERT_EQ(kept, std::vector<std::string>{key});
  EXPECT_FALSE(keeping.NextDueMs());
  EXPECT_TRUE(KeptCopyReadsWhole(store.copies.at(key).second));

  // The copy restores the world as it was, still unsaved.
  OpenDocument restored(clock);
  ASSERT_TRUE(restored.session.RestoreText(*store.Read(key), "", 0));
  EXPECT_EQ(restored.session.Sim().ObjectCount(), 1);
  EXPECT_TRUE(restored.session.Modified());

  // Saved, its copy goes; the document stays followed under its claim.
  document.session.SetModified(false);
  keeping.Changed(document.session);
  EXPECT_TRUE(store.copies.empty());
  EXPECT_TRUE(store.claimed.count(key));
}

TEST_F(RecoveryKeepingTest, ClosingOrEndingNormallyRemovesEveryCopyAndClaim) {
  OpenDocument first(clock), second(clock);
  {
    RecoveryKeeping keeping(store, clock);
    keeping.Follow(first.session);
    keeping.Follow(second.session);
    for (OpenDocument* document : {&first, &second}) {
      document->session.Sim().RunCommand("objtype mol name A");
      keeping.Changed(document->session);
    }
    clock.Advance(RecoveryKeeping::kDelayMs);
    keeping.KeepDue();
    ASSERT_EQ(store.copies.size(), 2u);
    keeping.Closed(&first.session);
    EXPECT_EQ(store.copies.size(), 1u);
    EXPECT_EQ(store.claimed.size(), 1u);
  }
  EXPECT_TRUE(store.copies.empty());
  EXPECT_TRUE(store.claimed.empty());
}

TEST_F(RecoveryKeepingTest, AFailedWriteTurnsKeepingOffSaidOnceAndLeavesNoHalfCopy) {
  OpenDocument first(clock), second(clock);
  RecoveryKeeping keeping(store, clock);
  keeping.Follow(first.session);
  keeping.Follow(second.session);
  std::vector<std::string> said;
  keeping.onFailed = [&said](const std::string& text) { said.push_back(text); };
  store.failWith = "No space left on device";
  for (OpenDocument* document : {&first, &second}) {
    document->session.Sim().RunCommand("objtype mol name A");
    keeping.Changed(document->session);
  }
  clock.Advance(RecoveryKeeping::kDelayMs);
  keeping.KeepDue();
  EXPECT_EQ(store.writes, 1);  // the second is not tried
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0],
            "Unsaved work cannot be kept in the test's memory (No space left on device); "
            "recovery is off");
  EXPECT_TRUE(keeping.Off());
  EXPECT_TRUE(store.copies.empty());
  first.session.Sim().RunCommand("objtype mol name B");
  keeping.Changed(first.session);
  EXPECT_FALSE(keeping.NextDueMs());
}

TEST_F(RecoveryKeepingTest, OrphansAreCopiesNoRunningProgramHolds) {
  store.copies = {{"ours", {"", "x"}}, {"live", {"/a.vxw", "x"}}, {"dead", {"/b.vxw", "x"}}};
  store.heldElsewhere = {{"live", true}};
  OpenDocument restored(clock);
  RecoveryKeeping keeping(store, clock);
  restored.session.SetModified(true);
  keeping.Adopt(restored.session, "ours");
  // The restored document is unsaved work: its copy is written again soon.
  EXPECT_TRUE(keeping.NextDueMs());

  const std::vector<KeptCopy> orphans = keeping.Orphans();
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0].key, "dead");
  EXPECT_EQ(orphans[0].originalPath, "/b.vxw");
  store.claimed["dead"] = true;  // a stale claim found with it
  keeping.Discard("dead");
  EXPECT_FALSE(store.copies.count("dead"));
  EXPECT_FALSE(store.claimed.count("dead"));
  EXPECT_TRUE(keeping.Orphans().empty());
}

}  // namespace
}  // namespace talvex
