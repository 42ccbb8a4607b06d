#pragma once

#include <memory>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "engine/sim.h"
#include "platform/clock.h"
#include "qt_ui_host.h"
#include "session/document_session.h"

class QWidget;

namespace talvex::app {

// One open lesson on the desktop: its session (world, file, modified mark and
// plans) with the Qt host its world asks through.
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

  DocumentSession& Session() { return *m_session; }
  CSim& Sim() { return m_session->Sim(); }
  const CSim& Sim() const { return m_session->Sim(); }
  QtUiHost& Host() { return *m_host; }
  QString Path() const { return QString::fromStdString(m_session->Path()); }
  // "Untitled" or the file's name.
  QString Title() const { return QString::fromStdString(m_session->Title()); }
  bool Modified() const { return m_session->Modified(); }
  void SetWindow(QWidget* window) { m_window = window; }

 signals:
  void RedrawRequested();
  void ModifiedChanged(bool modified);

 private:
  std::unique_ptr<QtUiHost> m_host;
  SteadyClock m_clock;
  std::unique_ptr<DocumentSession> m_session;
  QWidget* m_window = nullptr;
};

}  // namespace talvex::app
