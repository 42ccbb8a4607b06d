#pragma once

#include <memory>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "engine/sim.h"
#include "platform/clock.h"
#include "qt_ui_host.h"

class QWidget;

namespace talvex::app {

// One open lesson: its world, the file it came from, and the modified mark.
class Document : public QObject {
  Q_OBJECT

 public:
  explicit Document(QObject* parent = nullptr);
  ~Document() override;

  // Reads a script into the fresh world, as a document is opened; false when
  // the file cannot be read (the world said so in a message).
  bool Open(const QString& path);
  // Reads a kept copy of unsaved work: the document is the one at
  // originalPath (empty: never saved), with its changes not yet saved. False,
  // with nothing read, when the copy does not read back whole.
  bool Restore(const QString& copy, const QString& originalPath, const QDateTime& kept);
  // Whether saving to path would replace a file changed after the copy this
  // document was restored from was kept (another program, or another copy
  // of Talvex, saved it since): the person is asked first.
  bool WouldReplaceNewerFile(const QString& path) const;
  // Saves atomically; false (with the world's message) when it failed.
  bool Save(const QString& path);

  CSim& Sim() { return *m_sim; }
  const CSim& Sim() const { return *m_sim; }
  QtUiHost& Host() { return *m_host; }
  const QString& Path() const { return m_path; }
  // "Untitled" or the file's name.
  QString Title() const;
  bool Modified() const { return m_modified; }
  void SetWindow(QWidget* window) { m_window = window; }

 signals:
  void RedrawRequested();
  void ModifiedChanged(bool modified);

 private:
  std::unique_ptr<QtUiHost> m_host;
  SteadyClock m_clock;
  std::unique_ptr<CSim> m_sim;
  QString m_path;
  QDateTime m_restoredFrom;  // when the copy this document came from was kept
  bool m_modified = false;
  QWidget* m_window = nullptr;
};

}  // namespace talvex::app
