#include "recovery_keeper.h"

#include <sstream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUuid>

#include "document.h"
#include "engine/file_write.h"

namespace talvex::app {

RecoveryKeeper::RecoveryKeeper(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)) {}

RecoveryKeeper::~RecoveryKeeper() {
  // The program ends normally: each document was saved or given up on purpose.
  for (const auto& [document, watched] : m_watched) Remove(watched.key);
}

QString RecoveryKeeper::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/recovery");
}

QString RecoveryKeeper::FilePath(const QString& key, const char* extension) const {
  return QDir(m_folder).filePath(key + QLatin1Char('.') + QLatin1String(extension));
}

QString RecoveryKeeper::CopyPath(const QString& key) const { return FilePath(key, "vxw"); }

void RecoveryKeeper::Watch(Document* document) {
  Follow(document, QUuid::createUuid().toString(QUuid::WithoutBraces));
}

void RecoveryKeeper::Adopt(Document* document, const QString& key) {
  Follow(document, key);
  Schedule(document);  // the restored document is unsaved work too
}

void RecoveryKeeper::Follow(Document* document, const QString& key) {
  Watched& watched = m_watched[document];
  watched.key = key;
  QDir().mkpath(m_folder);
  // The lock tells another Talvex that this copy's program is alive.
  watched.lock = std::make_unique<QLockFile>(FilePath(key, "lock"));
  watched.lock->setStaleLockTime(0);
  watched.lock->tryLock(0);
  watched.timer = std::make_unique<QTimer>();
  watched.timer->setSingleShot(true);
  watched.timer->setInterval(kDelayMs);
  connect(watched.timer.get(), &QTimer::timeout, this, [this, document] { Keep(document); });
  connect(document, &Document::RedrawRequested, this, [this, document] { Schedule(document); });
  connect(document, &Document::ModifiedChanged, this, [this, document](bool modified) {
    if (modified) {
      Schedule(document);
      return;
    }
    // Saved: the file on disk holds the work.
    const auto found = m_watched.find(document);
    if (found == m_watched.end()) return;
    found->second.timer->stop();
    Remove(found->second.key);
  });
  connect(document, &QObject::destroyed, this, [this, document] {
    // Closed normally (saved, or its changes given up on purpose).
    const auto found = m_watched.find(document);
    if (found == m_watched.end()) return;
    Remove(found->second.key);
    m_watched.erase(found);
  });
}

void RecoveryKeeper::Schedule(Document* document) {
  const auto found = m_watched.find(document);
  if (m_off || found == m_watched.end() || !document->Modified()) return;
  // A short while after the first change; later ones ride along.
  if (!found->second.timer->isActive()) found->second.timer->start();
}

void RecoveryKeeper::Keep(Document* document) {
  const auto found = m_watched.find(document);
  if (m_off || found == m_watched.end() || !document->Modified()) return;
  const QString& key = found->second.key;
  std::ostringstream text;
  document->Sim().WriteScript(text);
  // The name first: a copy is never found without it.
  const QByteArray original = document->Path().toUtf8();
  std::string reason;
  if (!QDir().mkpath(m_folder)) {
    reason = "the folder cannot be made";
  } else if (WriteFileAtomically(FilePath(key, "path").toStdString(), original.toStdString(),
                                 &reason) != FileWriteResult::Ok ||
             WriteFileAtomically(CopyPath(key).toStdString(), text.str(), &reason) !=
                 FileWriteResult::Ok) {
    Remove(key);  // half a pair is no copy
  } else {
    emit Kept(CopyPath(key));
    return;
  }
  // A read-only folder or a full disk: nothing protects unsaved work until
  // it is saved, and the teacher is told so once.
  m_off = true;
  for (auto& [watchedDocument, watched] : m_watched) watched.timer->stop();
  emit KeepingFailed(QStringLiteral("Unsaved work cannot be kept in %1 (%2); recovery is off")
                         .arg(QDir::toNativeSeparators(m_folder), QString::fromStdString(reason)));
}

void RecoveryKeeper::Remove(const QString& key) const {
  QFile::remove(CopyPath(key));
  QFile::remove(FilePath(key, "path"));
}

void RecoveryKeeper::Discard(const std::string& key) {
  const QString name = QString::fromStdString(key);
  Remove(name);
  QFile::remove(FilePath(name, "lock"));
}

std::vector<KeptCopy> RecoveryKeeper::Orphans() {
  std::vector<KeptCopy> orphans;
  // Locks left by programs that died after their copies went: nothing to offer.
  for (const QFileInfo& lockInfo :
       QDir(m_folder).entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
    if (QFileInfo::exists(CopyPath(lockInfo.completeBaseName()))) continue;
    QLockFile stale(lockInfo.filePath());
    stale.setStaleLockTime(0);
    if (stale.tryLock(0)) stale.unlock();  // unlocking removes it
  }
  const QFileInfoList copies =
      QDir(m_folder).entryInfoList({QStringLiteral("*.vxw")}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : copies) {
    const QString key = copy.completeBaseName();
    bool ours = false;
    for (const auto& [document, watched] : m_watched) ours |= watched.key == key;
    if (ours) continue;
    // A copy whose program still runs is that program's; a lock left by a
    // program that died is stale and taken.
    QLockFile lock(FilePath(key, "lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) continue;
    lock.unlock();
    QFile name(FilePath(key, "path"));
    if (!name.open(QIODevice::ReadOnly)) continue;  // written before its copy: none yet
    const QDateTime kept = copy.lastModified();
    orphans.push_back({key.toStdString(), name.readAll().toStdString(), kept.toMSecsSinceEpoch(),
                       QLocale().toString(kept, QLocale::ShortFormat).toStdString()});
  }
  return orphans;
}

}  // namespace talvex::app
