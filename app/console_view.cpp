/*
 * Shows the world's command history and runs typed lines against it. Enter sends the line to the
 * session, whose answer gives the status text and says whether the entry is emptied; the pane is
 * then refreshed. A redraw request from the document refreshes it too, and a watch kept between
 * calls tells whether there is anything to do.
 */
#include "console_view.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include "document.h"
#include "session/console_lines.h"

namespace talvex::app {
namespace {

QString Words(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ConsoleView::ConsoleView(Document* document, QWidget* parent)
    : QWidget(parent), m_document(document) {
  m_history = new QListWidget(this);
  m_history->setSelectionMode(QAbstractItemView::NoSelection);
  m_history->setFocusPolicy(Qt::NoFocus);
  m_entry = new QLineEdit(this);
  m_history->setWhatsThis(Words(ConsoleHistoryHelp()));
  m_entry->setWhatsThis(Words(ConsoleEntryHelp()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_history, 1);
  layout->addWidget(m_entry);
  connect(m_entry, &QLineEdit::returnPressed, this, &ConsoleView::Execute);
  connect(document, &Document::RedrawRequested, this, &ConsoleView::Refresh);
  ShowEntryState();
  Refresh();
}

// Refresh does not repeat this, so it has to be called again when the world starts or stops taking
// commands.
void ConsoleView::ShowEntryState() {
  const ConsoleEntryState state = ConsoleEntry(m_document->Sim());
  m_entry->setEnabled(state.enabled);
  m_entry->setPlaceholderText(Words(state.placeholder));
}

void ConsoleView::Execute() {
  const ConsoleSubmission done =
      SubmitConsoleLine(m_document->Sim(), m_entry->text().toStdString());
  if (done.clearEntry) m_entry->clear();
  emit StatusMessage(Words(done.status));
  Refresh();
}

void ConsoleView::Refresh() {
  std::vector<ConsoleLine> lines;
  const ConsoleWatch::Change change = m_watch.Update(m_document->Sim(), lines);
  if (change == ConsoleWatch::Change::None) return;
  QScrollBar* bar = m_history->verticalScrollBar();
  // Measured before rows are added, since adding them moves the maximum: someone who has scrolled
  // up to read stays there.
  const bool atBottom = bar->value() >= bar->maximum();
  if (change == ConsoleWatch::Change::Rewrite ||
      m_history->count() > static_cast<int>(lines.size())) {
    m_history->clear();
  }
  for (int k = m_history->count(); k < static_cast<int>(lines.size()); ++k) {
    const ConsoleLine& line = lines[static_cast<size_t>(k)];
    auto* item = new QListWidgetItem(Words(line.text));
    if (line.style == ConsoleLineStyle::Message) {
      item->setForeground(Qt::red);
    } else if (line.style == ConsoleLineStyle::Current) {
      item->setForeground(Qt::darkGreen);
      item->setText(QStringLiteral("    ") + item->text());
    }
    m_history->addItem(item);
  }
  if (atBottom) m_history->scrollToBottom();
}

}  // namespace talvex::app
