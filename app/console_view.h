#pragma once

#include <QWidget>

#include "session/console.h"

class QLineEdit;
class QListWidget;
class QLabel;

namespace talvex::app {

class Document;

// The command console: the history (commands black, messages red, the replay
// position green) above a one-line entry; Enter executes the line.
class ConsoleView : public QWidget {
  Q_OBJECT

 public:
  ConsoleView(Document* document, QWidget* parent = nullptr);

  // Brings the history pane up to date with the world's history.
  void Refresh();
  QLineEdit* Entry() const { return m_entry; }
  QListWidget* HistoryPane() const { return m_history; }
  // Shows whether the world takes typed commands now (a student lesson
  // takes none; the line says why).
  void ShowEntryState();

 signals:
  void StatusMessage(const QString& text);

 private:
  void Execute();

  Document* m_document;
  QListWidget* m_history;
  QLineEdit* m_entry;
  ConsoleWatch m_watch;
};

}  // namespace talvex::app
