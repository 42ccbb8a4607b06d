/*
 * Answers the engine's reads and writes from a map in memory and journals each change for the page
 * to store later. Write and Remove update m_copies and append to m_changes, which TakeChanges
 * empties; Found fills the map without journalling, since the storage already has that copy.
 */
#include "session/mirrored_copies.h"

#include <algorithm>

namespace talvex {

void MirroredCopies::Found(const KeptCopy& copy, std::string text, bool held) {
  m_copies[copy.key] = {copy, std::move(text), held};
}

std::string MirroredCopies::NewKey() { return m_tab + "-" + std::to_string(++m_next); }

bool MirroredCopies::Write(const std::string& key, const std::string& originalPath,
                           const std::string& text, std::string* /*reason*/) {
  const int64_t at = now ? now() : 0;
  KeptCopy copy{key, originalPath, at, timeText ? timeText(at) : std::string()};
  m_copies[key] = {copy, text, false};
  m_changes.push_back({false, std::move(copy), text});
  return true;
}

void MirroredCopies::Remove(const std::string& key) {
  if (m_copies.erase(key) == 0) return;
  m_changes.push_back({true, KeptCopy{key, {}, 0, {}}, {}});
}

std::optional<std::string> MirroredCopies::Read(const std::string& key) {
  const auto found = m_copies.find(key);
  if (found == m_copies.end()) return std::nullopt;
  return found->second.text;
}

std::vector<StoredCopy> MirroredCopies::Stored() {
  std::vector<StoredCopy> stored;
  for (const auto& [key, held] : m_copies) {
    // A copy counts as held when another page keeps it or this one has claimed its key.
    stored.push_back({held.copy, held.elsewhere || m_claimed.count(key) != 0});
  }
  std::sort(stored.begin(), stored.end(), [](const StoredCopy& a, const StoredCopy& b) {
    return a.copy.keptAtMs > b.copy.keptAtMs;
  });
  return stored;
}

}  // namespace talvex
