#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include "platform/clock.h"
#include "session/recovery_keeping.h"

namespace talvex::app {

class Document;

// The desktop's store of kept copies: files in the user's data folder, each
// copy beside the name of its lesson, held by a lock file while its program
// runs.
class FolderCopies final : public CopyStore {
 public:
  explicit FolderCopies(QString folder) : m_folder(std::move(folder)) {}
  std::string NewKey() override;
  void Claim(const std::string& key) override;
  void Release(const std::string& key) override;
  bool Write(const std::string& key, const std::string& originalPath, const std::string& text,
             std::string* reason) override;
  void Remove(const std::string& key) override;
  std::optional<std::string> Read(const std::string& key) override;
  std::vector<StoredCopy> Stored() override;
  std::string Place() const override;

  QString FilePath(const QString& key, const char* extension) const;

 private:
  QString m_folder;
  std::map<std::string, std::unique_ptr<QLockFile>> m_locks;  // the copies held here
};

// Keeps a copy of each document with unsaved changes in the user's data
// folder (the core's keeping over the folder's files), and wakes it when a
// copy is due.
class RecoveryKeeper : public QObject, public KeptCopies {
  Q_OBJECT

 public:
  static constexpr int kDelayMs = static_cast<int>(RecoveryKeeping::kDelayMs);

  // folder: where the copies go (made when needed).
  explicit RecoveryKeeper(QString folder, QObject* parent = nullptr);
  ~RecoveryKeeper() override;
  // <user data folder>/recovery.
  static QString DefaultFolder();

  // Follows the document's changes from now on until it is destroyed.
  void Watch(Document* document);

  std::vector<KeptCopy> Orphans() override { return m_keeping.Orphans(); }
  void Discard(const std::string& key) override { m_keeping.Discard(key); }
  // The copy's file, to read a document from.
  QString CopyPath(const QString& key) const { return m_copies.FilePath(key, "vxw"); }
  // The document restored from the copy keeps it as its own until saved or closed.
  void Adopt(Document* document, const QString& key);

 signals:
  // A copy was written (for tests and the status bar).
  void Kept(const QString& path);
  // No copy can be written ("Unsaved work cannot be kept in …; recovery is
  // off"): said once, and no copy is tried again.
  void KeepingFailed(const QString& text);

 private:
  void Connect(Document* document);
  void Wake();

  FolderCopies m_copies;
  SteadyClock m_clock;
  RecoveryKeeping m_keeping;  // after the store and clock it uses
  QTimer m_timer;
};

}  // namespace talvex::app
