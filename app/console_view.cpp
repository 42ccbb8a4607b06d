#include "console_view.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include "document.h"
#include "session/console_lines.h"

namespace talvex::app {
namespace {

const QString kTypeHere = QStringLiteral("Type a command and press Enter");

}  // namespace

ConsoleView::ConsoleView(Document* document, QWidget* parent)
    : QWidget(parent), m_document(document) {
  m_history = new QListWidget(this);
  m_history->setSelectionMode(QAbstractItemView::NoSelection);
  m_history->setFocusPolicy(Qt::NoFocus);
  m_entry = new QLineEdit(this);
  m_entry->setPlaceholderText(kTypeHere);
  m_history->setWhatsThis(QStringLiteral(
      "Every command given to this world, in order: commands in black, warnings and errors in "
      "red, and during a replay the lesson's present line in green."));
  m_entry->setWhatsThis(QStringLiteral(
      "Type a command, for example \"temperature 300\", and press Enter. A command with an error "
      "stays here so that you can correct it."));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_history, 1);
  layout->addWidget(m_entry);
  connect(m_entry, &QLineEdit::returnPressed, this, &ConsoleView::Execute);
  connect(document, &Document::RedrawRequested, this, &ConsoleView::Refresh);
  Refresh();
}

void ConsoleView::SetLocked(bool locked) {
  if (locked == !m_entry->isEnabled()) return;
  m_entry->setEnabled(!locked);
  m_entry->setPlaceholderText(
      locked
          ? QStringLiteral("A student lesson takes no commands (File > Unlock Lesson for Editing)")
          : kTypeHere);
}

void ConsoleView::Execute() {
  // Pasted line breaks become blanks: one line is one command.
  QString line = m_entry->text();
  line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  const Status status = m_document->Sim().RunCommand(line.toStdString());
  if (status == kOk) {
    m_entry->clear();
    emit StatusMessage(QString());  // an earlier line's complaint no longer holds
  } else {
    // The line stays, so that it can be mended.
    emit StatusMessage(QStringLiteral("Command error or warning (see history)"));
  }
  Refresh();
}

void ConsoleView::Refresh() {
  const CSim& sim = m_document->Sim();
  const auto& history = sim.History();
  const bool replaying = history.Replaying() || history.State() == ReplayState::Paused;
  const int position = replaying ? history.Position() : -1;
  const int shown = static_cast<int>(ConsoleLinesShown(sim));
  if (shown == m_shownEntries && position == m_shownPosition &&
      history.Revision() == m_shownRevision) {
    return;
  }
  QScrollBar* bar = m_history->verticalScrollBar();
  const bool atBottom = bar->value() >= bar->maximum();
  // Lines are only added at the end, except by a replay (which moves its
  // present line and rewrites lines) and an undo (which takes lines away).
  const bool rewritten = shown <= m_shownEntries && history.Revision() != m_shownRevision;
  if (rewritten || m_shownEntries > shown || m_shownPosition != position ||
      m_history->count() > shown) {
    m_history->clear();
  }
  const std::vector<ConsoleLine> lines = ConsoleLines(sim);
  for (int k = m_history->count(); k < static_cast<int>(lines.size()); ++k) {
    const ConsoleLine& line = lines[static_cast<size_t>(k)];
    auto* item = new QListWidgetItem(QString::fromStdString(line.text));
    if (line.style == ConsoleLineStyle::Message) {
      item->setForeground(Qt::red);
    } else if (line.style == ConsoleLineStyle::Current) {
      item->setForeground(Qt::darkGreen);
      item->setText(QStringLiteral("    ") + item->text());
    }
    m_history->addItem(item);
  }
  m_shownEntries = shown;
  m_shownPosition = position;
  m_shownRevision = history.Revision();
  if (atBottom) m_history->scrollToBottom();
}

}  // namespace talvex::app
