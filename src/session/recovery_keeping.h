#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "session/recovery_offer.h"

namespace talvex {

class Clock;
class DocumentSession;

// A copy found in a store, as the store sees it.
struct StoredCopy {
  KeptCopy copy;
  // A running program (this one or another) still holds it.
  bool held = false;
};

// Where copies of unsaved work are written: a folder of files on the
// desktop, the browser's storage in the page. The store knows how to write,
// hold and find copies; when to do so is the keeping's decision.
class CopyStore {
 public:
  virtual ~CopyStore() = default;
  // A name for a new copy that no other copy has.
  virtual std::string NewKey() = 0;
  // Marks the copy as held by this running program (a lock file, a tab's
  // mark), so that another program never offers it; Release ends that.
  virtual void Claim(const std::string& key) = 0;
  virtual void Release(const std::string& key) = 0;
  // Writes the document's text with the name of the file it belongs to
  // (empty for a world never saved); false with the reason when it failed.
  virtual bool Write(const std::string& key, const std::string& originalPath,
                     const std::string& text, std::string* reason) = 0;
  // Removes a copy with its name; a claim stays.
  virtual void Remove(const std::string& key) = 0;
  virtual std::optional<std::string> Read(const std::string& key) = 0;
  // Every copy that has both its text and its name, newest first. Claims
  // left behind with no copy by programs that stopped are cleared.
  virtual std::vector<StoredCopy> Stored() = 0;
  // Where the copies go, for the person ("/home/ana/.local/share/Talvex/recovery").
  virtual std::string Place() const = 0;
};

// Keeps a copy of each followed document while it has unsaved changes,
// written whole a short while after a change so that a crash, a power cut
// or a closed tab loses little. Saving or closing removes the copy; a copy
// that no running program holds is an orphan, offered at the next start.
class RecoveryKeeping final : public KeptCopies {
 public:
  // How long after a change the copy is written; later changes ride along.
  static constexpr int64_t kDelayMs = 2000;

  RecoveryKeeping(CopyStore& store, const Clock& clock);
  // The program ends normally: each document was saved or given up on
  // purpose, so its copy goes.
  ~RecoveryKeeping() override;
  RecoveryKeeping(const RecoveryKeeping&) = delete;
  RecoveryKeeping& operator=(const RecoveryKeeping&) = delete;

  // Follows a document from now on, under a new copy's name.
  void Follow(const DocumentSession& document);
  // Follows a document restored from a kept copy, which stays its own
  // (it is unsaved work too) until saved or closed.
  void Adopt(const DocumentSession& document, const std::string& key);
  // The document changed (or its modified mark did): with unsaved changes a
  // copy is due a short while from now; saved, its copy goes.
  void Changed(const DocumentSession& document);
  // Only the address is used: the session may be gone already.
  void Closed(const DocumentSession* document);

  // When the next copy is due (clock milliseconds), or nothing.
  std::optional<int64_t> NextDueMs() const;
  // Writes the copies that are due. A copy that cannot be written turns
  // keeping off for good, said once through onFailed.
  void KeepDue();
  bool Off() const { return m_off; }

  std::optional<std::string> KeyOf(const DocumentSession& document) const;

  // A copy was written (its key); keeping failed (the text to show).
  std::function<void(const std::string&)> onKept;
  std::function<void(const std::string&)> onFailed;

  std::vector<KeptCopy> Orphans() override;
  void Discard(const std::string& key) override;

 private:
  struct Followed {
    std::string key;
    std::optional<int64_t> dueMs;
    bool written = false;  // the store holds a copy under key
  };
  void Keep(const DocumentSession& document, Followed& followed);
  void Schedule(Followed& followed);

  CopyStore* m_store;
  const Clock* m_clock;
  std::map<const DocumentSession*, Followed> m_followed;
  bool m_off = false;
};

}  // namespace talvex
