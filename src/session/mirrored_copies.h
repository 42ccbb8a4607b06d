#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "session/recovery_keeping.h"

namespace talvex {

// Kept copies held in memory and mirrored by a page into the browser's
// storage, which cannot be written while the engine waits: each change is
// journalled for the page to carry out, and at start the page hands in
// what its storage holds.
class MirroredCopies final : public CopyStore {
 public:
  // A change for the page's storage: a copy written (with its text) or removed.
  struct Change {
    bool removed = false;
    KeptCopy copy;
    std::string text;
  };

  // tab names this page among the others open at once, so that keys never clash.
  explicit MirroredCopies(std::string tab = "tab") : m_tab(std::move(tab)) {}
  void SetTab(std::string tab) { m_tab = std::move(tab); }

  // A copy the storage held when the page started; held when another open
  // page is still keeping it.
  void Found(const KeptCopy& copy, std::string text, bool held);
  // The changes since the last call, oldest first.
  std::vector<Change> TakeChanges() { return std::exchange(m_changes, {}); }
  // The copies this page keeps, for it to say to the others that it lives.
  std::vector<std::string> Claimed() const { return {m_claimed.begin(), m_claimed.end()}; }
  // What time it is for a copy written now (ms since 1970) and how it reads.
  std::function<int64_t()> now;
  std::function<std::string(int64_t)> timeText;

  std::string NewKey() override;
  void Claim(const std::string& key) override { m_claimed.insert(key); }
  void Release(const std::string& key) override { m_claimed.erase(key); }
  bool Write(const std::string& key, const std::string& originalPath, const std::string& text,
             std::string* reason) override;
  void Remove(const std::string& key) override;
  std::optional<std::string> Read(const std::string& key) override;
  std::vector<StoredCopy> Stored() override;
  std::string Place() const override { return "this browser's storage"; }

 private:
  struct Held {
    KeptCopy copy;
    std::string text;
    bool elsewhere = false;
  };
  std::string m_tab;
  int m_next = 0;
  std::map<std::string, Held> m_copies;
  std::set<std::string> m_claimed;
  std::vector<Change> m_changes;
};

}  // namespace talvex
