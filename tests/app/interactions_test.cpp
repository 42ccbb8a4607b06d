// The Specify Interactions dialog and the two interaction dialogs it opens,
// driven with real clicks and keys on the offscreen platform.
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTextBrowser>

#include "app/app_test_support.h"
#include "document.h"
#include "help_window.h"
#include "main_window.h"
#include "model/interaction.h"

using talvex::CSim;
using talvex::HistoryKind;
using talvex::app::Document;
using talvex::app::MainWindow;
using namespace talvex::app::testing;

namespace {

QStringList Items(const QListWidget* list) {
  QStringList items;
  // Each text keeps its "(currently active)" mark, so comparing the whole list checks the order of
  // the lines and which one is active together.
  for (int row = 0; row < list->count(); ++row) items << list->item(row)->text();
  return items;
}

// Clicks a line of a list, or double-clicks it.
void ClickLine(QListWidget* list, const QString& startingWith, bool twice = false) {
  // Matches by prefix, and the first matching row wins: "lennard_jones_int" also finds
  // "lennard_jones_int  (currently active)", so callers need not know which line is active.
  for (int row = 0; row < list->count(); ++row) {
    if (!list->item(row)->text().startsWith(startingWith)) continue;
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list itself. Nothing scrolls here, so the row must already be in view.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return;
  }
  // Ends only this helper: the calling test is marked as failed but runs on.
  QFAIL(qPrintable("no line " + startingWith));
}

// Chooses an entry of a drop-down list with the keyboard, as a person would.
void Choose(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  box->setFocus();
  // Home gives a known start whatever was chosen before; an entry at index 2 then takes two Down
  // presses. The entries on the way are selected in passing, so the dialog sees those changes too.
  QTest::keyClick(box, Qt::Key_Home);
  for (int k = 0; k < index; ++k) QTest::keyClick(box, Qt::Key_Down);
  QCOMPARE(box->currentText(), text);
}

// Clicks a check box on its box, where a person would.
void Tick(QCheckBox* box) {
  // The middle of a check box stretched wider than its label can miss the part that reacts to
  // clicks; 8 pixels from the left edge at half height lands on the box itself.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

}  // namespace

// Each test sets up object types by command, queues its clicks with WhenOpen, and only then calls
// TriggerInteractions. That order matters, because the checks after the trigger expect the dialog
// to have come and gone. The queued handlers hold the test's locals by reference, so they must run
// before the test function returns.
class InteractionsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and cleanup after it, also after a failed one, so
  // no test sees another's object types or history.
  void init() {
    window = ShowNewMainWindow({900, 700});
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    document = window->NewDocument();
    QTest::qWait(20);
  }
  void cleanup() { CloseWithoutSaving(window); }

  // One molecule type among types that do not interact offers only its own
  // pair; null acts at once with one line, and Lennard-Jones cancelled leaves
  // everything as it was.
  void oneMoleculeTypeOffersOnlyItsOwnPair() {
    // Only the molecule type can interact; the other three are there to prove that the dialog
    // leaves them out of both drop-down lists.
    for (const char* line : {"objtype mol name A radius 0.1", "objtype textbox name T",
                             "objtype graph name G", "objtype slider name S"}) {
      Sim().RunCommand(line);
    }
    // Set near the end of the handler. It stays false if the dialog never opened, which WhenOpen
    // passes over in silence, or if a check returned early.
    bool checked = false;
    size_t afterNull = 0;
    WhenOpen("Specify Interactions", [&](QWidget* dialog) {
      auto* first = dialog->findChild<QComboBox*>("FirstObject");
      auto* second = dialog->findChild<QComboBox*>("SecondObject");
      auto* list = dialog->findChild<QListWidget*>("InteractionList");
      auto* description = dialog->findChild<QLabel*>("Description");
      QCOMPARE(first->count(), 1);
      QCOMPARE(second->count(), 1);
      QCOMPARE(Items(list), QStringList({"null", "mol_mol_hard_int  (currently active)",
                                         "mol_mol_reactive_int", "lennard_jones_int"}));
      QVERIFY(description->text().startsWith("Molecules bounce off each other"));
      // Counted inside the handler, so the objtype commands above are not part of the difference.
      const size_t before = Sim().History().Entries().size();

      ClickLine(list, "null", true);
      QCOMPARE(Sim().History().Entries().size(), before + 1);
      QCOMPARE(QString::fromStdString(Sim().History().Entries().back().text),
               QString("interaction null objtype1 \"A\" objtype2 \"A\""));
      QCOMPARE(list->item(0)->text(), QString("null  (currently active)"));
      QVERIFY(list->item(0)->isSelected());
      afterNull = Sim().History().Entries().size();

      // Queued before the click that opens the details dialog, since the press below does not come
      // back until that dialog is closed.
      WhenOpen("Edit Lennard-Jones Interaction Details", [](QWidget* lj) { Press(lj, "Cancel"); });
      ClickLine(list, "lennard_jones_int");
      Press(dialog, "Make Selection Active");
      QCOMPARE(Sim().History().Entries().size(), afterNull);
      QCOMPARE(list->item(0)->text(), QString("null  (currently active)"));
      QVERIFY(Sim().InteractionFor("A", "A")->IsNull());
      checked = true;
      Press(dialog, "OK");
    });
    TriggerInteractions();
    QVERIFY(checked);
  }

  void showNextPairWalksEveryPairAndWraps() {
    for (const char* line : {"objtype mol name A", "objtype mol name B", "objtype wall name W"}) {
      Sim().RunCommand(line);
    }
    QStringList seen;
    WhenOpen("Specify Interactions", [&](QWidget* dialog) {
      auto* first = dialog->findChild<QComboBox*>("FirstObject");
      auto* second = dialog->findChild<QComboBox*>("SecondObject");
      auto* list = dialog->findChild<QListWidget*>("InteractionList");
      // Three types make 3 + 2 + 1 = 6 unordered pairs. The dialog starts on A-A, so the sixth
      // press comes round to A-A again.
      for (int k = 0; k < 6; ++k) {
        Press(dialog, "Show Next Pair");
        seen << first->currentText() + "-" + second->currentText();
      }
      // A wall with a molecule: the wall's interactions only.
      Choose(first, "W");
      // Gives the pair wall first, the reverse of the A-W shown in the walk; it also moves off
      // A-A, so that Show First Pair has something to undo.
      Choose(second, "A");
      QCOMPARE(Items(list), QStringList({"null", "wall_mol_default  (currently active)"}));
      Press(dialog, "Show First Pair");
      seen << first->currentText() + "-" + second->currentText();
      Press(dialog, "Cancel");
    });
    TriggerInteractions();
    QCOMPARE(seen, QStringList({"A-B", "A-W", "B-B", "B-W", "W-W", "A-A", "A-A"}));
  }

  // A new Lennard-Jones interaction proposes the two radii; its OK records
  // the line with what was typed.
  void lennardJonesConfirmedRecordsItsDetails() {
    Sim().RunCommand("objtype mol name A radius 0.1");
    Sim().RunCommand("objtype mol name B radius 0.12");
    double proposed = 0;
    WhenOpen("Specify Interactions", [&](QWidget* dialog) {
      Choose(dialog->findChild<QComboBox*>("SecondObject"), "B");
      WhenOpen("Edit Lennard-Jones Interaction Details", [&](QWidget* lj) {
        auto* separation = lj->findChild<QDoubleSpinBox*>("Separation");
        // Read before anything is typed, so it is the dialog's own proposal: 0.1 + 0.12 = 0.22.
        proposed = separation->value();
        auto* depth = lj->findChild<QDoubleSpinBox*>("WellDepth");
        // Without the selection the typed digits would be inserted into the old value instead of
        // replacing it.
        depth->selectAll();
        QTest::keyClicks(depth, "3.5");
        Press(lj, "OK");
      });
      ClickLine(dialog->findChild<QListWidget*>("InteractionList"), "lennard_jones_int", true);
      auto* list = dialog->findChild<QListWidget*>("InteractionList");
      // Row 3 follows null, the hard and the reactive interaction, and should be marked as soon as
      // the details dialog closes.
      QCOMPARE(list->item(3)->text(), QString("lennard_jones_int  (currently active)"));
      Press(dialog, "OK");
    });
    TriggerInteractions();
    QCOMPARE(proposed, 0.22);
    // The last entry must be the interaction, so OK in the outer dialog may not record anything
    // after it.
    const QString line = QString::fromStdString(Sim().History().Entries().back().text);
    QVERIFY2(line.startsWith("interaction lennard_jones_int objtype1 \"A\" objtype2 \"B\""),
             qPrintable(line));
    QVERIFY2(line.contains("welldepth 3.5") && line.contains("eqm_sepn 0.22"), qPrintable(line));
  }

  // A + B --> C + D with the reverse records two lines, the reaction first;
  // the energy text follows the products chosen.
  void reactionWithReverseRecordsTwoLinesForwardFirst() {
    // The masses balance for each product pair tried: A + B, C + C and C + D all come to 60, as
    // the reactants do. The energy change is products minus reactants, and the reactants have 10 +
    // 5 = 15.
    for (const char* line : {"objtype mol name A mass 40 radius 0.1 form_energy 10",
                             "objtype mol name B mass 20 radius 0.08 form_energy 5",
                             "objtype mol name C mass 30 radius 0.1 form_energy 0",
                             "objtype mol name D mass 30 radius 0.05 form_energy 20"}) {
      Sim().RunCommand(line);
    }
    QStringList energies;
    QString equation;
    WhenOpen("Specify Interactions", [&](QWidget* dialog) {
      Choose(dialog->findChild<QComboBox*>("SecondObject"), "B");
      WhenOpen("Edit Reactive Interaction Properties", [&](QWidget* reaction) {
        auto* product1 = reaction->findChild<QComboBox*>("Product1");
        auto* product2 = reaction->findChild<QComboBox*>("Product2");
        auto* two = reaction->findChild<QCheckBox*>("TwoProducts");
        auto* energy = reaction->findChild<QLabel*>("EnergyChange");
        QVERIFY(!product2->isEnabled());
        Tick(two);
        QVERIFY(product2->isEnabled());
        Choose(product1, "A");
        Choose(product2, "B");
        // A + B gives 15 - 15 = 0; below, C + C gives 0 - 15 = -15 and C + D gives 20 - 15 = 5,
        // one case for each wording.
        energies << energy->text();
        Choose(product1, "C");
        Choose(product2, "C");
        energies << energy->text();
        Choose(product2, "D");
        energies << energy->text();
        Tick(reaction->findChild<QCheckBox*>("Reverse"));
        auto* barrier = reaction->findChild<QDoubleSpinBox*>("Barrier");
        barrier->selectAll();
        QTest::keyClicks(barrier, "12");
        // Read while the dialog is still open. The equation shows the forward direction only, even
        // with Reverse ticked.
        equation = reaction->findChild<QLabel*>("Equation")->text();
        Press(reaction, "OK");
      });
      ClickLine(dialog->findChild<QListWidget*>("InteractionList"), "mol_mol_reactive_int");
      Press(dialog, "Make Selection Active");
      Press(dialog, "OK");
    });
    // Taken after the objtype commands, so the loop below sees only what the dialog recorded.
    const size_t before = Sim().History().Entries().size();
    TriggerInteractions();
    QCOMPARE(energies,
             QStringList({"Overall energy change in reaction = 0 kJ/mol (i.e. no change)",
                          "Overall energy change in reaction = -15 kJ/mol (i.e. exothermic)",
                          "Overall energy change in reaction = 5 kJ/mol (i.e. endothermic)"}));
    QCOMPARE(equation, QString("Equation: A + B --> C + D"));
    std::vector<std::string> lines;
    for (size_t k = before; k < Sim().History().Entries().size(); ++k) {
      // The history also holds entries of other kinds, which would upset the count of two.
      if (Sim().History().Entries()[k].kind == HistoryKind::Command)
        lines.push_back(Sim().History().Entries()[k].text);
    }
    // Returns on a mismatch, which keeps lines[0] and lines[1] within range.
    QCOMPARE(lines.size(), size_t{2});
    QCOMPARE(QString::fromStdString(lines[0]),
             QString("interaction mol_mol_reactive_int objtype1 \"A\" objtype2 \"B\" products 2 "
                     "barrier 12 product1 \"C\" product2 \"D\""));
    // The reverse swaps reactants and products and carries the same barrier.
    QCOMPARE(QString::fromStdString(lines[1]),
             QString("interaction mol_mol_reactive_int objtype1 \"C\" objtype2 \"D\" products 2 "
                     "barrier 12 product1 \"A\" product2 \"B\""));
  }

  // Help in the dialog opens its topic; the guide links to the command
  // reference made from the keyword tables.
  void helpOpensTheTopicAndTheReference() {
    Sim().RunCommand("objtype mol name A");
    WhenOpen("Specify Interactions", [](QWidget* dialog) {
      Press(dialog, "Help");
      Press(dialog, "Cancel");
    });
    TriggerInteractions();
    QTextBrowser* help = nullptr;
    // Searched for after the dialog has closed, so the help window must outlive the dialog that
    // opened it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "HelpWindow") help = qobject_cast<QTextBrowser*>(widget);
    }
    QVERIFY(help != nullptr && help->isVisible());
    QCOMPARE(help->source().fragment(), QString("interactions"));
    talvex::app::ShowHelp("reference#interaction-lennard_jones_int");
    // Still the pointer found above: the second topic must load into the same window.
    QCOMPARE(help->source().fileName(), QString("reference.html"));
    QVERIFY(help->toPlainText().contains("Separation of lowest energy (nm)."));
    QVERIFY(help->toPlainText().contains("fillmol"));
    // cleanup closes only the main window, so this one is closed here.
    help->close();
  }

 private:
  // Valid only between init and cleanup, as document belongs to the current test's window.
  CSim& Sim() { return document->Sim(); }

  void TriggerInteractions() {
    for (QAction* item : window->ObjectMenu()->actions()) {
      // The mnemonic mark is removed first, so the match does not depend on which letter is the
      // access key.
      if (item->text().remove('&') == "Interactions...") {
        item->trigger();
        return;
      }
    }
    QFAIL("no Interactions... in the Object menu");
  }

  std::unique_ptr<MainWindow> window;
  Document* document = nullptr;
};

QTEST_MAIN(InteractionsTest)
#include "interactions_test.moc"
