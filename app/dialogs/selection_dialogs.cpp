/*
 * Runs two dialogs that act while they are open: one narrows down a selection of overlapping
 * objects, the other deletes types by name. Neither returns a result; what the user does goes out
 * at once through the callbacks of the request, and Close merely ends the dialog. The handlers
 * hold the request by reference, which works because exec() blocks until the dialog is done. A
 * callback that is not set is skipped.
 */
#include "dialogs/selection_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "engine/world_dialog_values.h"
#include "help_window.h"
#include "objects/molecule.h"
#include "objects/molecule_values.h"

namespace talvex::app {
namespace {

void RunResolveSelectionDialog(QWidget* parent, const ResolveSelectionRequest& request) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Resolve Multiple Selection"));
  auto* explain = new QLabel(QStringLiteral(
      "Your click selected several objects that lie on top of each other. Click the one you "
      "meant to keep it alone selected; Ctrl-click adds or removes one."));
  explain->setWordWrap(true);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("ResolveList"));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const std::string& line : request.lines) list->addItem(QString::fromStdString(line));
  // Done before the handler is connected, so opening the dialog does not call choose().
  list->selectAll();
  auto* always = new QCheckBox(
      QStringLiteral("Always display this window if single click selects multiple objects"));
  always->setChecked(request.alwaysDisplay);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // A button with the action role leaves the dialog open, unlike Close.
  QPushButton* none =
      buttons->addButton(QStringLiteral("Unselect All"), QDialogButtonBox::ActionRole);
  QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog, [list, &request] {
    // Each change sends the state of the whole list, one flag per line in the order of the
    // request: with only the second of three lines selected, false, true, false.
    std::vector<bool> chosen;
    for (int row = 0; row < list->count(); ++row) chosen.push_back(list->item(row)->isSelected());
    if (request.choose) request.choose(chosen);
  });
  // Clearing the selection fires the handler above, so choose() gets a list of false flags without
  // a path of its own.
  QObject::connect(none, &QPushButton::clicked, list, &QListWidget::clearSelection);
  QObject::connect(always, &QCheckBox::toggled, &dialog, [&request](bool on) {
    if (request.keep) request.keep(on);
  });
  // Close has the reject role, so it arrives as rejected and not as accepted.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(explain);
  layout->addWidget(list);
  layout->addWidget(always);
  layout->addWidget(buttons);
  dialog.exec();
}

void RunTypeDeletionDialog(QWidget* parent, const TypeDeletionRequest& request) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromStdString(request.title));
  auto* explain = new QLabel(QString::fromStdString(request.explanation));
  explain->setWordWrap(true);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("TypeList"));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QPushButton* remove =
      buttons->addButton(QStringLiteral("Delete Selection"), QDialogButtonBox::ActionRole);
  // Asks for the names afresh each time, so that after a deletion the list shows what is really
  // left, including types that were not deleted. A new list has no selection, hence the disabled
  // button.
  const auto refill = [&] {
    list->clear();
    if (request.names) {
      for (const std::string& name : request.names()) list->addItem(QString::fromStdString(name));
    }
    remove->setEnabled(false);
  };
  // Collects the names as strings first, because refill() destroys the rows they come from. The
  // text of a row is itself the name passed on, so rows must show names unaltered.
  const auto deleteChosen = [&] {
    std::vector<std::string> chosen;
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->isSelected()) chosen.push_back(list->item(row)->text().toStdString());
    }
    if (chosen.empty()) return;
    if (request.deleteNames) request.deleteNames(chosen);
    refill();
  };
  QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog,
                   [&] { remove->setEnabled(!list->selectedItems().isEmpty()); });
  // A double click runs the same deletion as the button, on the whole selection, with no question
  // asked here.
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, deleteChosen);
  QObject::connect(remove, &QPushButton::clicked, &dialog, deleteChosen);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  refill();
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(explain);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.exec();
}

}  // namespace

void RegisterSelectionDialogs(QtDialogTable& table) {
  OnDialog(table, &RunResolveSelectionDialog);
  OnDialog(table, &RunTypeDeletionDialog);
}

}  // namespace talvex::app
