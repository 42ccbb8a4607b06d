#pragma once

#include <cstdint>

#include <QWidget>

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
  // A student lesson takes no typed commands; the line says why.
  void SetLocked(bool locked);

 signals:
  void StatusMessage(const QString& text);

 private:
  void Execute();

  Document* m_document;
  QListWidget* m_history;
  QLineEdit* m_entry;
  int m_shownEntries = -1;
  int m_shownPosition = -2;
  uint64_t m_shownRevision = 0;
};

}  // namespace talvex::app
