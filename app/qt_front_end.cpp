// What the front-end core asks of the desktop: message boxes, file pickers,
// windows, printing, the clipboard and pictures. Each request is answered
// before it returns.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QWhatsThis>

#include "document.h"
#include "help_window.h"
#include "main_window.h"
#include "sim_view.h"

namespace talvex::app {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::StandardButton Standard(AnswerRole role) {
  switch (role) {
    case AnswerRole::Ok: return QMessageBox::Ok;
    case AnswerRole::Yes: return QMessageBox::Yes;
    case AnswerRole::No: return QMessageBox::No;
    case AnswerRole::Cancel: return QMessageBox::Cancel;
    case AnswerRole::Discard: return QMessageBox::Discard;
  }
  return QMessageBox::Ok;
}

// Qt's file dialogs expect the filters in one string, separated by two semicolons.
QString Filters(const FileChoice& choice) {
  QStringList filters;
  for (const std::string& filter : choice.filters) filters << Q(filter);
  return filters.join(QStringLiteral(";;"));
}

// Turns a file dialog's result into the core's answer. An empty path means the user cancelled. The
// filter is found by its text: the second of two gives index 1, and a text that matches none gives
// 0.
std::optional<ChosenFile> Chosen(const QString& path, const FileChoice& choice,
                                 const QString& filter) {
  if (path.isEmpty()) return std::nullopt;
  int index = 0;
  for (size_t k = 0; k < choice.filters.size(); ++k) {
    if (Q(choice.filters[k]) == filter) index = static_cast<int>(k);
  }
  return ChosenFile{path.toStdString(), index};
}

}  // namespace

// Shows the question and waits; answered is called once, before this returns, with an index into
// question.buttons or with the question's cancelIndex.
void MainWindow::Ask(const Question& question, std::function<void(int)> answered) {
  const QMessageBox::Icon icon = question.tone == Question::Tone::Warning ? QMessageBox::Warning
                                 : question.tone == Question::Tone::Question
                                     ? QMessageBox::Question
                                     : QMessageBox::Information;
  QMessageBox box(icon, Q(question.title), Q(question.text), QMessageBox::NoButton, this);
  // The platform's own buttons, in its order, with the core's words on them.
  std::vector<QAbstractButton*> buttons;
  // The role decides where the platform places a button, so the order on screen may differ from
  // the question's. The vector keeps the question's order, which is what the indexes refer to.
  for (const AnswerButton& answer : question.buttons) {
    QPushButton* button = box.addButton(Standard(answer.role));
    button->setText(Q(answer.label));
    buttons.push_back(button);
  }
  // An index outside the list, such as -1, gives null; the box then gets no explicit default or
  // escape button and Qt makes its own choice.
  const auto at = [&](int index) {
    return index >= 0 && index < static_cast<int>(buttons.size())
               ? buttons[static_cast<size_t>(index)]
               : nullptr;
  };
  if (auto* button = qobject_cast<QPushButton*>(at(question.defaultIndex))) {
    box.setDefaultButton(button);
  }
  // The Escape key and closing the box both count as pressing this button.
  if (QAbstractButton* button = at(question.cancelIndex)) box.setEscapeButton(button);
  box.exec();
  // Starts from cancel in case no listed button was clicked. A question without buttons gets an OK
  // from Qt, which matches none of them and so reports the cancel index.
  int answer = question.cancelIndex;
  for (size_t k = 0; k < buttons.size(); ++k) {
    if (box.clickedButton() == buttons[k]) answer = static_cast<int>(k);
  }
  answered(answer);
}

void MainWindow::ChooseFileToOpen(const FileChoice& choice,
                                  std::function<void(std::optional<ChosenFile>)> chosen) {
  // Set by the dialog to the filter in use when it closed, from which Chosen derives the index.
  QString filter;
  const QString path = QFileDialog::getOpenFileName(this, Q(choice.title), Q(choice.suggested),
                                                    Filters(choice), &filter);
  chosen(Chosen(path, choice, filter));
}

void MainWindow::ChooseFileToSave(const FileChoice& choice,
                                  std::function<void(std::optional<ChosenFile>)> chosen) {
  // For saving, the value going in preselects the first filter; the dialog then overwrites it with
  // the user's choice.
  QString filter = choice.filters.empty() ? QString() : Q(choice.filters.front());
  const QString path = QFileDialog::getSaveFileName(this, Q(choice.title), Q(choice.suggested),
                                                    Filters(choice), &filter);
  chosen(Chosen(path, choice, filter));
}

// The dialog returns the chosen text, not its position, so the index is looked up afterwards; of
// two equal texts the first one's index is reported. The list is not editable, so the user cannot
// type a text that is missing from it.
void MainWindow::ChooseOne(const std::string& title, const std::string& label,
                           const std::vector<std::string>& choices, int preselected,
                           std::function<void(std::optional<int>)> chosen) {
  QStringList items;
  for (const std::string& choice : choices) items << Q(choice);
  bool ok = false;
  const QString item =
      QInputDialog::getItem(this, Q(title), Q(label), items, preselected, false, &ok);
  chosen(ok ? std::optional<int>(static_cast<int>(items.indexOf(item))) : std::nullopt);
}

void MainWindow::OpenFile(const std::string& path) { OpenDocument(Q(path)); }

// The core knows sessions, the window knows documents. DocumentOf leads from one to the other, and
// a session it finds no document for is ignored here, as in the similar requests below.
void MainWindow::CloseDocument(DocumentSession& document) {
  if (Document* found = DocumentOf(document)) CloseDocument(found);
}

// close() goes through the close event, which can still refuse, unlike quitting the application
// outright.
void MainWindow::Exit() { close(); }

void MainWindow::Remember(const std::string& path) {
  m_recent.Add(path);
  // The submenu must be refilled at once and not just on opening: while the list was empty it was
  // disabled, and a disabled menu cannot open to refill itself. Before BuildMenus has run there is
  // no submenu, hence the find.
  if (auto found = m_submenus.find(Submenu::RecentFiles); found != m_submenus.end()) {
    FillSubmenu(found->second, Submenu::RecentFiles);
  }
  // A saved document's name may be new.
  for (const auto& [document, windows] : m_documents) UpdateTitles(document);
}

void MainWindow::ShowView(DocumentSession& document, bool shown) {
  if (Document* found = DocumentOf(document)) SetViewShown(found, shown);
}

void MainWindow::ShowConsole(DocumentSession& document, bool shown) {
  if (Document* found = DocumentOf(document)) SetConsoleShown(found, shown);
}

void MainWindow::FocusView(DocumentSession& document) {
  if (SimView* view = ViewOf(DocumentOf(document))) view->setFocus();
}

void MainWindow::ArrangeWindows(bool tile) {
  if (tile) {
    m_area->tileSubWindows();
  } else {
    m_area->cascadeSubWindows();
  }
}

// Preview and printing draw through the same SimView::Print, so both show the same page. The
// printer lives on the stack, which is enough because both dialogs are run to their end here.
void MainWindow::Print(DocumentSession& document, bool preview) {
  SimView* view = ViewOf(DocumentOf(document));
  if (view == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  // A starting value, set before the dialogs so that the user can still change it there.
  printer.setPageOrientation(QPageLayout::Landscape);
  if (preview) {
    QPrintPreviewDialog dialog(&printer, this);
    // The signal comes again whenever the preview needs new pages, for example after a change of
    // page setup, so Print has to be repeatable.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, view, &SimView::Print);
    dialog.exec();
  } else {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) view->Print(&printer);
  }
}

// Acts on the line edit with the focus, the one Context describes to the core. With the focus
// elsewhere nothing happens.
void MainWindow::EditEntry(EntryEdit edit) {
  auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (line == nullptr) return;
  switch (edit) {
    case EntryEdit::Undo: line->undo(); break;
    case EntryEdit::Redo: line->redo(); break;
    case EntryEdit::Cut: line->cut(); break;
    case EntryEdit::Copy: line->copy(); break;
    case EntryEdit::Paste: line->paste(); break;
  }
}

void MainWindow::SetClipboardText(const std::string& text) {
  QApplication::clipboard()->setText(Q(text));
}

void MainWindow::CopyPicture(DocumentSession& document) {
  if (SimView* view = ViewOf(DocumentOf(document))) {
    QApplication::clipboard()->setImage(view->Picture(2));
  }
}

// Encodes the view's picture in memory. No result means that the view is closed or that the buffer
// or the encoding failed.
std::optional<std::string> MainWindow::PngPicture(DocumentSession& document, double scale) {
  SimView* view = ViewOf(DocumentOf(document));
  if (view == nullptr) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !view->Picture(scale).save(&buffer, "PNG")) {
    return std::nullopt;
  }
  // The copy goes by length, so the zero bytes inside a PNG are kept.
  return bytes.toStdString();
}

// A document without an open view gets a default-built size.
FrontEnd::ViewPixels MainWindow::ViewSize(DocumentSession& document) {
  SimView* view = ViewOf(DocumentOf(document));
  if (view == nullptr) return {};
  return {view->width(), view->height(), SimView::PixelsPerInch()};
}

// The qualifier is needed: inside the class the plain name would find this member instead of the
// namespace's function.
void MainWindow::ShowHelp(const std::string& topic) { app::ShowHelp(Q(topic)); }

// The user's next click then shows the text of the item clicked, which BuildMenus set with
// setWhatsThis.
void MainWindow::ShowWhatsThis() { QWhatsThis::enterWhatsThisMode(); }

// Lets the core ask for the same update of windows, titles and actions that follows a command.
void MainWindow::Refresh(DocumentSession& document) {
  if (Document* found = DocumentOf(document)) AfterCommand(found);
}

}  // namespace talvex::app
