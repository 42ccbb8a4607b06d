#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include "session/recovery_offer.h"

namespace talvex::app {

class Document;

// Keeps a copy of each document with unsaved changes in the user's data
// folder, written whole a short while after each change, so that a crash or
// a power cut loses little. A normal save or close removes the copy; the next
// start offers the copies whose program is gone.
class RecoveryKeeper : public QObject, public KeptCopies {
  Q_OBJECT

 public:
  // How long after a change the copy is written.
  static constexpr int kDelayMs = 2000;

  // folder: where the copies go (made when needed).
  explicit RecoveryKeeper(QString folder, QObject* parent = nullptr);
  ~RecoveryKeeper() override;
  // <user data folder>/recovery.
  static QString DefaultFolder();

  // Follows the document's changes from now on until it is destroyed.
  void Watch(Document* document);

  // The copies left by programs that stopped (key: the copy's file name
  // without its extension).
  std::vector<KeptCopy> Orphans() override;
  void Discard(const std::string& key) override;
  // The copy's file, to read a document from.
  QString CopyPath(const QString& key) const;
  // The document restored from the copy keeps it as its own until saved or closed.
  void Adopt(Document* document, const QString& key);

 signals:
  // A copy was written (for tests and the status bar).
  void Kept(const QString& path);
  // No copy can be written ("Unsaved work cannot be kept in …; recovery is
  // off"): said once, and no copy is tried again.
  void KeepingFailed(const QString& text);

 private:
  struct Watched {
    QString key;
    std::unique_ptr<QLockFile> lock;  // held while the document is open here
    std::unique_ptr<QTimer> timer;
  };
  void Follow(Document* document, const QString& key);
  void Schedule(Document* document);
  void Keep(Document* document);
  void Remove(const QString& key) const;
  QString FilePath(const QString& key, const char* extension) const;

  QString m_folder;
  std::map<Document*, Watched> m_watched;
  bool m_off = false;  // writing failed once: recovery is off
};

}  // namespace talvex::app
