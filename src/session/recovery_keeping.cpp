/*
 * Decides when copies of unsaved documents are written to the store and when they are removed. A
 * change sets a due time, KeepDue writes what has come due, and a save or close takes the copy
 * away. All of it runs through one map from a document's address to its key, due time and written
 * mark, so the owner must report each close before that address is reused.
 */
#include "session/recovery_keeping.h"

#include <sstream>

#include "engine/sim.h"
#include "platform/clock.h"
#include "session/document_session.h"
#include "session/ui_text.h"

namespace talvex {

RecoveryKeeping::RecoveryKeeping(CopyStore& store, const Clock& clock)
    : m_store(&store), m_clock(&clock) {}

RecoveryKeeping::~RecoveryKeeping() {
  for (const auto& [document, followed] : m_followed) {
    m_store->Remove(followed.key);
    m_store->Release(followed.key);
  }
}

void RecoveryKeeping::Follow(const DocumentSession& document) {
  const std::string key = m_store->NewKey();
  m_followed[&document] = {key, std::nullopt, false};
  m_store->Claim(key);
}

void RecoveryKeeping::Adopt(const DocumentSession& document, const std::string& key) {
  Followed& followed = m_followed[&document];
  // The copy already exists in the store, so it is marked as written; otherwise a save before the
  // next write would leave it behind.
  followed = {key, std::nullopt, true};
  m_store->Claim(key);
  Changed(document);
}

void RecoveryKeeping::Schedule(Followed& followed) {
  // A due time already set is left alone, so steady typing cannot push the write back: changes at
  // 0 and 1500 ms are both written at 2000 ms.
  if (m_off || followed.dueMs) return;
  followed.dueMs = static_cast<int64_t>(m_clock->NowMs()) + kDelayMs;
}

void RecoveryKeeping::Changed(const DocumentSession& document) {
  const auto found = m_followed.find(&document);
  if (found == m_followed.end()) return;
  Followed& followed = found->second;
  if (document.Modified()) {
    Schedule(followed);
    return;
  }
  // Saved: the file holds the work.
  followed.dueMs.reset();
  if (followed.written) m_store->Remove(followed.key);
  followed.written = false;
}

// The pointer serves only as a map key and is not followed.
void RecoveryKeeping::Closed(const DocumentSession* document) {
  const auto found = m_followed.find(document);
  if (found == m_followed.end()) return;
  // Closed normally: saved, or its changes given up on purpose.
  m_store->Remove(found->second.key);
  m_store->Release(found->second.key);
  m_followed.erase(found);
}

std::optional<int64_t> RecoveryKeeping::NextDueMs() const {
  std::optional<int64_t> next;
  for (const auto& [document, followed] : m_followed) {
    if (followed.dueMs && (!next || *followed.dueMs < *next)) next = followed.dueMs;
  }
  return next;
}

void RecoveryKeeping::KeepDue() {
  const auto now = static_cast<int64_t>(m_clock->NowMs());
  for (auto& [document, followed] : m_followed) {
    // Checked on each turn because a failed Keep turns keeping off in the middle of this loop.
    if (m_off) return;
    if (!followed.dueMs || *followed.dueMs > now) continue;
    // Cleared before writing, so that a later change can set a new due time.
    followed.dueMs.reset();
    if (document->Modified()) Keep(*document, followed);
  }
}

void RecoveryKeeping::Keep(const DocumentSession& document, Followed& followed) {
  std::ostringstream text;
  document.Sim().WriteScript(text);
  std::string reason;
  if (m_store->Write(followed.key, document.Path(), text.str(), &reason)) {
    followed.written = true;
    if (onKept) onKept(followed.key);
    return;
  }
  m_store->Remove(followed.key);  // half a copy is no copy
  followed.written = false;
  // A read-only folder or a full disk: nothing protects unsaved work until
  // it is saved, and the person is told so once.
  m_off = true;
  // With no due times left, NextDueMs returns nothing and the caller has no wake-up to wait for.
  for (auto& [other, each] : m_followed) each.dueMs.reset();
  if (onFailed) {
    onFailed(UiTextWith("Unsaved work cannot be kept in %1 (%2); recovery is off",
                        {m_store->Place(), reason}));
  }
}

std::optional<std::string> RecoveryKeeping::KeyOf(const DocumentSession& document) const {
  const auto found = m_followed.find(&document);
  if (found == m_followed.end()) return std::nullopt;
  return found->second.key;
}

std::vector<KeptCopy> RecoveryKeeping::Orphans() {
  std::vector<KeptCopy> orphans;
  // A copy is an orphan only if it is neither followed here nor held by a running program.
  for (StoredCopy& stored : m_store->Stored()) {
    bool ours = false;
    for (const auto& [document, followed] : m_followed) ours |= followed.key == stored.copy.key;
    // A copy whose program still runs is that program's.
    if (!ours && !stored.held) orphans.push_back(std::move(stored.copy));
  }
  return orphans;
}

void RecoveryKeeping::Discard(const std::string& key) {
  m_store->Remove(key);
  m_store->Release(key);
}

}  // namespace talvex
