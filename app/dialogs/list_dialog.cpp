/*
 * Runs a dialog around a list model: its rows, action buttons, an optional check box and Help. A
 * change of selection goes to the model at once and may switch the action buttons; an action runs
 * in the model, after which the rows are read again. Depending on the model, the dialog either
 * returns a choice, with OK and Cancel, or is a place to act in, with Close.
 */
#include "dialogs/list_dialog.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "help_window.h"

namespace talvex::app {
namespace {

QString Plain(const std::string& text) { return QString::fromStdString(text); }

// A list view of either shape, as the model's lines need: plain lines, or
// columns under headings.
class Lines {
 public:
  // Creates exactly one of the two widgets and leaves the other pointer null; the methods below
  // test which it is. The widget has no parent until RunList adds it to the dialog's layout, and
  // from then on the dialog owns it.
  explicit Lines(const ListModel& model) {
    const std::vector<std::string> columns = model.Columns();
    if (columns.empty()) {
      m_list = new QListWidget;
    } else {
      m_tree = new QTreeWidget;
      m_tree->setRootIsDecorated(false);
      QStringList headings;
      for (const std::string& column : columns) headings << CoreText(column);
      m_tree->setHeaderLabels(headings);
      // The first and last columns as wide as they need; the middle one takes
      // the rest and wraps between words, so that every column stays in sight.
      m_tree->setWordWrap(true);
      m_tree->setTextElideMode(Qt::ElideNone);
      m_tree->setUniformRowHeights(false);
      m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      QHeaderView* header = m_tree->header();
      // The tree's header would otherwise stretch its last column as well, against the modes set
      // below.
      header->setStretchLastSection(false);
      for (int k = 0; k < headings.size(); ++k) {
        header->setSectionResizeMode(k,
                                     k == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
      }
      m_tree->setMinimumSize(680, 360);
    }
    View()->setSelectionMode(model.Multiple() ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    View()->setObjectName(
        QString::fromUtf8(model.Name().data(), static_cast<qsizetype>(model.Name().size())));
  }
  QAbstractItemView* View() const {
    return m_list != nullptr ? static_cast<QAbstractItemView*>(m_list) : m_tree;
  }
  void Fill(const ListModel& model) {
    const QSignalBlocker quiet(View());
    const auto rows = model.Rows();
    const std::vector<bool> chosen = model.Chosen();
    if (m_list != nullptr) m_list->clear();
    if (m_tree != nullptr) m_tree->clear();
    for (size_t k = 0; k < rows.size(); ++k) {
      // There may be fewer flags than rows: three rows with the single flag true mark row 0 alone.
      const bool on = k < chosen.size() && chosen[k];
      if (m_list != nullptr) {
        // A row without cells still gets a line, so that line numbers and row numbers stay equal.
        m_list->addItem(Plain(rows[k].empty() ? std::string() : rows[k][0]));
        m_list->item(static_cast<int>(k))->setSelected(on);
      } else {
        QStringList cells;
        for (const std::string& cell : rows[k]) cells << Plain(cell);
        auto* item = new QTreeWidgetItem(cells);
        m_tree->addTopLevelItem(item);
        // Selecting has an effect only once the item is in the tree, hence after addTopLevelItem.
        item->setSelected(on);
        if (on) m_tree->setCurrentItem(item);
      }
    }
  }
  // Gives one flag per row in display order: with the second of three selected, false, true,
  // false.
  std::vector<bool> Chosen() const {
    std::vector<bool> chosen;
    if (m_list != nullptr) {
      for (int k = 0; k < m_list->count(); ++k) chosen.push_back(m_list->item(k)->isSelected());
    } else {
      for (int k = 0; k < m_tree->topLevelItemCount(); ++k) {
        chosen.push_back(m_tree->topLevelItem(k)->isSelected());
      }
    }
    return chosen;
  }

 private:
  QListWidget* m_list = nullptr;
  QTreeWidget* m_tree = nullptr;
};

}  // namespace

bool RunList(QWidget* parent, ListModel& model) {
  QDialog dialog(parent);
  QVBoxLayout* layout = BeginDialog(dialog, model.Title(), model.Intro());
  Lines lines(model);
  lines.Fill(model);
  layout->addWidget(lines.View());

  // Close has the reject role, so a list without a choice ends through the same rejected signal as
  // Cancel.
  auto* buttons = new QDialogButtonBox(
      model.Returns() ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Close);
  std::vector<QPushButton*> actions;
  for (const std::string& action : model.Actions()) {
    actions.push_back(buttons->addButton(CoreText(action), QDialogButtonBox::ActionRole));
  }
  const auto enable = [&] {
    for (size_t k = 0; k < actions.size(); ++k) actions[k]->setEnabled(model.ActionEnabled(k));
  };
  enable();
  // Connected after the first Fill, so marking the model's own choice is not reported back to it.
  QObject::connect(lines.View()->selectionModel(), &QItemSelectionModel::selectionChanged, &dialog,
                   [&] {
                     model.Choose(lines.Chosen());
                     enable();
                   });
  // An action may change the rows or what is chosen, so the view is filled from the model again.
  const auto act = [&](size_t action) {
    model.Act(action);
    lines.Fill(model);
    enable();
  };
  for (size_t k = 0; k < actions.size(); ++k) {
    // k is copied because the loop variable is gone by the time of a click, while act lives until
    // after exec returns.
    QObject::connect(actions[k], &QPushButton::clicked, &dialog, [&act, k] { act(k); });
  }
  QObject::connect(lines.View(), &QAbstractItemView::doubleClicked, &dialog, [&] {
    // In a list that returns a choice a double click is OK; elsewhere it runs the model's action,
    // if it names one.
    if (model.Returns()) return dialog.accept();
    if (const std::optional<size_t> action = model.DoubleClickAction()) act(*action);
  });
  if (!model.OptionLabel().empty()) {
    auto* option = new QCheckBox(CoreText(model.OptionLabel()));
    option->setChecked(model.Option());
    QObject::connect(option, &QCheckBox::toggled, &dialog,
                     [&model](bool on) { model.SetOption(on); });
    layout->addWidget(option);
  }
  if (!model.HelpTopic().empty()) {
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    const QString topic = QString::fromUtf8(model.HelpTopic().data(),
                                            static_cast<qsizetype>(model.HelpTopic().size()));
    QObject::connect(help, &QPushButton::clicked, help, [topic] { ShowHelp(topic); });
  }
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // A list that returns a choice needs one.
  if (model.Returns()) {
    // OK with nothing chosen counts as no choice and returns false, like Cancel.
    const std::vector<bool> chosen = model.Chosen();
    return accepted && std::find(chosen.begin(), chosen.end(), true) != chosen.end();
  }
  return true;
}

}  // namespace talvex::app
