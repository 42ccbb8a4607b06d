/*
 * Runs the dialog in which a pair of object types is chosen and one of the interactions between
 * them is made active. The choices object holds the state: a handler that changes something passes
 * the action to it, then refresh rebuilds the widgets from it. Actions reach that object as they
 * are made, so OK and Cancel both just close the window.
 */
#include "dialogs/interaction_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "dialogs/form_dialog.h"
#include "engine/interaction_choices.h"
#include "help_window.h"
#include "interactions/lennard_jones_form.h"
#include "interactions/lennard_jones_values.h"
#include "interactions/reaction_values.h"

namespace talvex::app {
namespace {

QLabel* WrappedLabel(const QString& text = {}) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  return label;
}

// Both lists are filled from the same names, so a list index is a type's place in TypeNames, and
// that index is what ChoosePair receives.
QComboBox* TypeList(const std::vector<std::string>& names, const char* objectName) {
  auto* list = new QComboBox;
  list->setObjectName(QString::fromLatin1(objectName));
  for (const std::string& name : names) list->addItem(QString::fromStdString(name));
  return list;
}

void RunInteractionsDialog(QWidget* parent, InteractionChoices& choices) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Specify Interactions"));
  auto* first = TypeList(choices.TypeNames(), "FirstObject");
  auto* second = TypeList(choices.TypeNames(), "SecondObject");
  auto* showFirst = new QPushButton(QStringLiteral("Show First Pair"));
  auto* showNext = new QPushButton(QStringLiteral("Show Next Pair"));
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("InteractionList"));
  list->setMinimumHeight(110);
  auto* makeActive = new QPushButton(QStringLiteral("Make Selection Active"));
  auto* editDetails = new QPushButton(QStringLiteral("Edit Details (if needed)"));
  auto* description = WrappedLabel();
  description->setObjectName(QStringLiteral("Description"));
  description->setFrameShape(QFrame::StyledPanel);
  description->setMinimumHeight(64);
  description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  description->setMargin(4);

  const auto selectionChanged = [&] {
    const int row = list->currentRow();
    // An item can be current without being selected, so the row counts only when it is both; -1
    // stands for no entry in the three questions below.
    const int entry =
        list->currentItem() != nullptr && list->currentItem()->isSelected() ? row : -1;
    description->setText(QString::fromStdString(choices.Description(entry)));
    makeActive->setEnabled(choices.CanMakeActive(entry));
    editDetails->setEnabled(choices.CanEditDetails(entry));
  };
  // Shows the engine's pair, its interactions and the active one again.
  const auto refresh = [&] {
    {
      // Without the blockers each setCurrentIndex could run pairChanged on a half-updated pair:
      // going from (0, 1) to (2, 3), the first call would choose (2, 1) and refresh again from
      // inside.
      const QSignalBlocker blockFirst(first), blockSecond(second), blockList(list);
      first->setCurrentIndex(choices.First());
      second->setCurrentIndex(choices.Second());
      list->clear();
      for (const std::string& entry : choices.Entries())
        list->addItem(QString::fromStdString(entry));
      // This also selects the row. With no active interaction nothing is selected, and both
      // buttons are judged for -1.
      if (choices.ActiveIndex() >= 0) list->setCurrentRow(choices.ActiveIndex());
    }
    // The list's signal was blocked, so the description and the buttons are brought up to date by
    // hand.
    selectionChanged();
  };
  const auto pairChanged = [&] {
    choices.ChoosePair(first->currentIndex(), second->currentIndex());
    refresh();
  };
  const auto activate = [&] {
    choices.MakeActive(list->currentRow());
    refresh();
  };
  QObject::connect(first, &QComboBox::currentIndexChanged, &dialog, pairChanged);
  QObject::connect(second, &QComboBox::currentIndexChanged, &dialog, pairChanged);
  QObject::connect(showFirst, &QPushButton::clicked, &dialog, [&] {
    choices.ShowFirstPair();
    refresh();
  });
  QObject::connect(showNext, &QPushButton::clicked, &dialog, [&] {
    choices.ShowNextPair();
    refresh();
  });
  QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog, selectionChanged);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, activate);
  QObject::connect(makeActive, &QPushButton::clicked, &dialog, activate);
  QObject::connect(editDetails, &QPushButton::clicked, &dialog, [&] {
    // The row is read before refresh, which rebuilds the list and puts the selection back on the
    // active entry.
    choices.EditDetails(list->currentRow());
    refresh();
  });

  auto* pair = new QGridLayout;
  pair->addWidget(new QLabel(QStringLiteral("First Object:")), 0, 0);
  pair->addWidget(first, 0, 1);
  pair->addWidget(showFirst, 0, 2);
  pair->addWidget(new QLabel(QStringLiteral("Second Object:")), 1, 0);
  pair->addWidget(second, 1, 1);
  pair->addWidget(showNext, 1, 2);
  pair->setColumnStretch(1, 1);
  auto* actions = new QHBoxLayout;
  actions->addWidget(makeActive);
  actions->addWidget(editDetails);
  actions->addStretch();
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(pair);
  layout->addWidget(new QLabel(QStringLiteral("Interactions that can act between them:")));
  layout->addWidget(list);
  layout->addLayout(actions);
  layout->addWidget(new QLabel(QStringLiteral("Description:")));
  layout->addWidget(description);
  // Leaves Enter to OK, so that it does not press one of the four buttons above.
  layout->addWidget(OkCancelHelp(dialog, help_topic::kInteractions));
  dialog.resize(460, dialog.sizeHint().height());
  // The type lists were filled with their first entry current; this puts the pair held by choices
  // in them before the dialog appears.
  refresh();
  dialog.exec();
}

}  // namespace

// The function returns nothing, which picks the OnDialog overload that reports true however the
// dialog is closed.
void RegisterInteractionDialogs(QtDialogTable& table) { OnDialog(table, &RunInteractionsDialog); }

}  // namespace talvex::app
