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
    const int entry =
        list->currentItem() != nullptr && list->currentItem()->isSelected() ? row : -1;
    description->setText(QString::fromStdString(choices.Description(entry)));
    makeActive->setEnabled(choices.CanMakeActive(entry));
    editDetails->setEnabled(choices.CanEditDetails(entry));
  };
  // Shows the engine's pair, its interactions and the active one again.
  const auto refresh = [&] {
    {
      const QSignalBlocker blockFirst(first), blockSecond(second), blockList(list);
      first->setCurrentIndex(choices.First());
      second->setCurrentIndex(choices.Second());
      list->clear();
      for (const std::string& entry : choices.Entries())
        list->addItem(QString::fromStdString(entry));
      if (choices.ActiveIndex() >= 0) list->setCurrentRow(choices.ActiveIndex());
    }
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
  layout->addWidget(OkCancelHelp(dialog, help_topic::kInteractions));
  dialog.resize(460, dialog.sizeHint().height());
  refresh();
  dialog.exec();
}

std::optional<ReactionValues> RunReactionDialog(QWidget* parent, const ReactionValues& current) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Edit Reactive Interaction Properties"));
  auto* barrier = NumberField(0, 100, 2, current.barrier);
  barrier->setObjectName(QStringLiteral("Barrier"));
  auto* product1 = TypeList(current.moleculeTypes, "Product1");
  auto* product2 = TypeList(current.moleculeTypes, "Product2");
  product1->setCurrentText(QString::fromStdString(current.product1));
  product2->setCurrentText(QString::fromStdString(current.product2));
  auto* two = new QCheckBox(QStringLiteral("Form two product molecules"));
  two->setObjectName(QStringLiteral("TwoProducts"));
  two->setChecked(current.twoProducts);
  auto* reverse = new QCheckBox(QStringLiteral("Set up reverse reaction automatically"));
  reverse->setObjectName(QStringLiteral("Reverse"));
  reverse->setChecked(current.reverse);
  auto* product2Label = new QLabel(QStringLiteral("Product molecule 2:"));
  auto* equation = WrappedLabel();
  equation->setObjectName(QStringLiteral("Equation"));
  auto* energy = WrappedLabel();
  energy->setObjectName(QStringLiteral("EnergyChange"));
  auto* total = WrappedLabel();
  total->setObjectName(QStringLiteral("TotalBarrier"));
  auto* notes = WrappedLabel();
  notes->setObjectName(QStringLiteral("Notes"));
  notes->setStyleSheet(QStringLiteral("color: #a01010;"));

  const auto read = [&] {
    ReactionValues values = current;
    values.barrier = barrier->value();
    values.product1 = product1->currentText().toStdString();
    values.product2 = product2->currentText().toStdString();
    values.twoProducts = two->isChecked();
    values.reverse = reverse->isChecked();  // used only with two products
    return values;
  };
  const auto update = [&] {
    const bool both = two->isChecked();
    product2->setEnabled(both);
    product2Label->setEnabled(both);
    reverse->setEnabled(both);
    if (!current.describe) return;
    const ReactionTexts texts = current.describe(read());
    equation->setText(QString::fromStdString(texts.equation));
    energy->setText(QString::fromStdString(texts.energyChange));
    total->setText(QString::fromStdString(texts.barrier));
    notes->setText(QString::fromStdString(texts.notes));
    notes->setVisible(!texts.notes.empty());
  };
  QObject::connect(barrier, &QDoubleSpinBox::valueChanged, &dialog, update);
  QObject::connect(product1, &QComboBox::currentIndexChanged, &dialog, update);
  QObject::connect(product2, &QComboBox::currentIndexChanged, &dialog, update);
  QObject::connect(two, &QCheckBox::toggled, &dialog, update);

  auto* choices = new QGridLayout;
  choices->addWidget(new QLabel(QStringLiteral("Activation barrier (kJ/mol):")), 0, 0);
  choices->addWidget(barrier, 0, 1);
  choices->addWidget(new QLabel(QStringLiteral("Product molecule 1:")), 1, 0);
  choices->addWidget(product1, 1, 1);
  choices->addWidget(two, 2, 0, 1, 2);
  choices->addWidget(product2Label, 3, 0);
  choices->addWidget(product2, 3, 1);
  choices->addWidget(reverse, 4, 0, 1, 2);
  auto* outcome = new QGroupBox(QStringLiteral("The reaction"));
  auto* outcomeLayout = new QVBoxLayout(outcome);
  for (QLabel* label : {equation, energy, total, notes}) outcomeLayout->addWidget(label);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(choices);
  layout->addWidget(outcome);
  layout->addWidget(OkCancelHelp(dialog, help_topic::kReactions));
  dialog.setMinimumWidth(440);
  update();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return read();
}

}  // namespace

void RegisterInteractionDialogs(QtDialogTable& table) {
  OnDialog(table, &RunInteractionsDialog);
  OnDialog(table, &RunReactionDialog);
}

}  // namespace talvex::app
