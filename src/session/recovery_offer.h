#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/front_end.h"

namespace talvex {

// A copy of unsaved work that a Talvex which stopped (a crash, a power cut,
// a closed tab) left behind.
struct KeptCopy {
  std::string key;           // the store's name for it
  std::string originalPath;  // empty for a world never saved
  int64_t keptAtMs = 0;
  std::string keptAtText;  // the time as the person's locale writes it
};

// Where kept copies live: files in the user's data folder on the desktop,
// the browser's storage in the page. Copies of worlds still open in a
// running program are that program's, and never orphans.
class KeptCopies {
 public:
  virtual ~KeptCopies() = default;
  virtual std::vector<KeptCopy> Orphans() = 0;
  virtual void Discard(const std::string& key) = 0;
};

// Opens a document from a copy and keeps following it as unsaved work;
// false when the copy does not read back whole (it is then left alone).
using RestoreCopy = std::function<bool(const KeptCopy&)>;

// The questions, as the person reads them.
Question RecoverQuestion(const KeptCopy& copy);
Question UnreadableCopyQuestion(const KeptCopy& copy);

// Offers each orphan in turn: Restore, Discard, or Not Now (offered again
// at the next start). A copy that does not read back may be discarded or
// kept for later; it is never opened as the lesson it was kept for. done
// runs after the last answer.
void OfferRecovery(FrontEnd& front, KeptCopies& copies, RestoreCopy restore,
                   std::function<void()> done = {});

}  // namespace talvex
