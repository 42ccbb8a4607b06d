/*
 * Lets the user pick one numerical quantity from a table of names, descriptions and units. The
 * dialog gets a QuantityChoice, shows a row for each of its quantities and hands back a copy in
 * which only the selected index has changed. The function itself is local to this file and is
 * reached through the dialog table it is registered in.
 */
#include "dialogs/object_dialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "engine/world_dialogs.h"
#include "help_window.h"
#include "objects/graph.h"
#include "objects/graph_values.h"
#include "objects/piston_values.h"
#include "objects/slider_values.h"
#include "objects/textbox_values.h"
#include "qt_canvas.h"
#include "sim_view.h"

namespace talvex::app {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

std::optional<QuantityChoice> RunQuantityDialog(QWidget* parent, const QuantityChoice& choice) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Select Numerical Quantity"));
  auto* list = new QTreeWidget;
  list->setObjectName(QStringLiteral("QuantityList"));
  list->setRootIsDecorated(false);
  list->setHeaderLabels(
      {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Units")});
  for (const QuantityInfo& quantity : choice.quantities) {
    list->addTopLevelItem(new QTreeWidgetItem(
        {Text(quantity.name), Text(quantity.description), Text(quantity.units)}));
  }
  // Name and units as wide as they need; the description takes the rest and
  // wraps between words, so that every column stays in sight.
  list->setWordWrap(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setUniformRowHeights(false);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // If the last section stretched, Units would take spare width that is meant for the description.
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // An index at or past the end, such as 3 for three quantities, presets no row.
  if (choice.selected < choice.quantities.size()) {
    list->setCurrentItem(list->topLevelItem(static_cast<int>(choice.selected)));
  }
  list->setMinimumSize(680, 360);
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  // Cancel and closing the window give no result, and neither does OK without a current row, as
  // with an empty list.
  if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr) return std::nullopt;
  QuantityChoice chosen = choice;
  // Rows were added in the order of the quantities and are not sorted, so the row number is the
  // index into them: the third row gives 2.
  chosen.selected = static_cast<size_t>(list->indexOfTopLevelItem(list->currentItem()));
  return chosen;
}

}  // namespace

void RegisterObjectDialogs(QtDialogTable& table) { OnDialog(table, &RunQuantityDialog); }

}  // namespace talvex::app
