/*
 * Keeps recovery copies as files and decides when to wake the keeping logic that writes them. A
 * key names up to three files in one folder: the text (.vxw), the original path (.path) and a lock
 * (.lock) that shows whether a live program holds the copy. Signals from a document report its
 * changes to the keeping logic, and Wake then sets a single-shot timer for the next due time. When
 * the timer fires, due copies are kept and the next due time is asked for again.
 */
#include "recovery_keeper.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUuid>

#include "document.h"
#include "engine/file_write.h"

namespace talvex::app {

QString FolderCopies::FilePath(const QString& key, const char* extension) const {
  return QDir(m_folder).filePath(key + QLatin1Char('.') + QLatin1String(extension));
}

std::string FolderCopies::NewKey() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

void FolderCopies::Claim(const std::string& key) {
  QDir().mkpath(m_folder);
  // The lock tells another Talvex that this copy's program is alive.
  auto lock = std::make_unique<QLockFile>(FilePath(QString::fromStdString(key), "lock"));
  // Zero turns off staleness by age, so a copy held for hours is not taken over just because its
  // lock is old. The lock of a process that has died can still be taken.
  lock->setStaleLockTime(0);
  lock->tryLock(0);
  m_locks[key] = std::move(lock);
}

void FolderCopies::Release(const std::string& key) {
  // Unlocking our own lock removes it; another program's stale one goes too.
  if (m_locks.erase(key) == 0) QFile::remove(FilePath(QString::fromStdString(key), "lock"));
}

bool FolderCopies::Write(const std::string& key, const std::string& originalPath,
                         const std::string& text, std::string* reason) {
  if (!QDir().mkpath(m_folder)) {
    *reason = "the folder cannot be made";
    return false;
  }
  // If writing the path fails, && skips the text, so a first write leaves no .vxw file for Stored
  // to list.
  const QString name = QString::fromStdString(key);
  // The name first: a copy is never found without it.
  return WriteFileAtomically(FilePath(name, "path").toStdString(), originalPath, reason) ==
             FileWriteResult::Ok &&
         WriteFileAtomically(FilePath(name, "vxw").toStdString(), text, reason) ==
             FileWriteResult::Ok;
}

// Stored searches for .vxw files, so the copy is off its list after the first removal, even if the
// program stops before the second. The lock stays until Release.
void FolderCopies::Remove(const std::string& key) {
  const QString name = QString::fromStdString(key);
  QFile::remove(FilePath(name, "vxw"));
  QFile::remove(FilePath(name, "path"));
}

// A copy that cannot be opened gives nullopt; an empty file gives an empty string.
std::optional<std::string> FolderCopies::Read(const std::string& key) {
  QFile copy(FilePath(QString::fromStdString(key), "vxw"));
  if (!copy.open(QIODevice::ReadOnly)) return std::nullopt;
  return copy.readAll().toStdString();
}

std::vector<StoredCopy> FolderCopies::Stored() {
  // Locks left by programs that died after their copies went: nothing to offer.
  for (const QFileInfo& lockInfo :
       QDir(m_folder).entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
    if (QFileInfo::exists(FilePath(lockInfo.completeBaseName(), "vxw"))) continue;
    QLockFile stale(lockInfo.filePath());
    stale.setStaleLockTime(0);
    // A program that has claimed a key but written nothing yet still holds its lock, so tryLock
    // fails and the file stays.
    if (stale.tryLock(0)) stale.unlock();  // unlocking removes it
  }
  std::vector<StoredCopy> stored;
  // QDir::Time sorts newest first, and the result keeps that order.
  const QFileInfoList copies =
      QDir(m_folder).entryInfoList({QStringLiteral("*.vxw")}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : copies) {
    const QString key = copy.completeBaseName();
    QFile name(FilePath(key, "path"));
    if (!name.open(QIODevice::ReadOnly)) continue;  // written before its name: none yet
    // A lock that cannot be taken belongs to a running program; one left by
    // a program that died is stale and taken.
    bool held = m_locks.count(key.toStdString()) != 0;
    // Keys in m_locks are held by this very object, so their lock files are not probed.
    if (!held) {
      QLockFile lock(FilePath(key, "lock"));
      lock.setStaleLockTime(0);
      held = !lock.tryLock(0);
      // The lock was taken only as a test; letting go leaves it free for a later Claim.
      if (!held) lock.unlock();
    }
    const QDateTime kept = copy.lastModified();
    stored.push_back({{key.toStdString(), name.readAll().toStdString(), kept.toMSecsSinceEpoch(),
                       QLocale().toString(kept, QLocale::ShortFormat).toStdString()},
                      held});
  }
  return stored;
}

std::string FolderCopies::Place() const { return QDir::toNativeSeparators(m_folder).toStdString(); }

RecoveryKeeper::RecoveryKeeper(QString folder, QObject* parent)
    : QObject(parent), m_copies(std::move(folder)), m_keeping(m_copies, m_clock) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    m_keeping.KeepDue();
    Wake();
  });
  m_keeping.onKept = [this](const std::string& key) {
    emit Kept(CopyPath(QString::fromStdString(key)));
  };
  m_keeping.onFailed = [this](const std::string& text) {
    emit KeepingFailed(QString::fromStdString(text));
  };
}

RecoveryKeeper::~RecoveryKeeper() = default;

QString RecoveryKeeper::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/recovery");
}

void RecoveryKeeper::Watch(Document* document) {
  m_keeping.Follow(document->Session());
  Connect(document);
}

// Unlike Watch, asks for the due time at once instead of waiting for the first change signal.
void RecoveryKeeper::Adopt(Document* document, const QString& key) {
  m_keeping.Adopt(document->Session(), key.toStdString());
  Connect(document);
  Wake();
}

void RecoveryKeeper::Connect(Document* document) {
  const DocumentSession* session = &document->Session();
  // A document that is watched and later adopted comes here twice; without this, each change would
  // be reported twice.
  disconnect(document, nullptr, this, nullptr);
  const auto changed = [this, session] {
    m_keeping.Changed(*session);
    Wake();
  };
  connect(document, &Document::RedrawRequested, this, changed);
  connect(document, &Document::ModifiedChanged, this, changed);
  // By then the session is gone: only its address is used, to find its copy.
  connect(document, &QObject::destroyed, this, [this, session] {
    m_keeping.Closed(session);
    Wake();
  });
}

void RecoveryKeeper::Wake() {
  const std::optional<int64_t> due = m_keeping.NextDueMs();
  if (!due) {
    m_timer.stop();
    return;
  }
  const auto now = static_cast<int64_t>(m_clock.NowMs());
  // Starting a running timer replaces its deadline. Due at 5000 with the clock at 3000 waits 2000
  // ms; with the clock at 5200 the difference of -200 becomes 0, and the timer fires on the next
  // pass of the event loop.
  m_timer.start(static_cast<int>(std::max<int64_t>(0, *due - now)));
}

}  // namespace talvex::app
