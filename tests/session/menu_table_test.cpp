// The menu table and its rules: every item has its row, access letters do
// not clash, and each item does what it says through a scripted front end.
#include "session/menu_table.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/sim.h"
#include "platform/clock.h"
#include "platform/scripted_ui_host.h"
#include "session/document_session.h"
#include "session/menu_actions.h"
#include "session/ui_text.h"
#include "support/scripted_front_end.h"
#include "support/session_host.h"

namespace talvex {
namespace {

using testing::SessionHost;

// One document with its host, clock and scripted front end. State and Perform read the same
// context, so a test that changes context.document or context.entry changes what both of them see.
// The front end takes its replies from queues filled beforehand and records what it was asked to
// do.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : session(&host, &clock) {
    // The host is built before the session, which takes its address, so the link back can only be
    // set here in the body.
    host.session = &session;
    context.document = &session;
    context.viewShown = true;
    context.recent = &recent;
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files, which the destructor deletes.
    folder = std::filesystem::temp_directory_path() /
             ("talvex-menus-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  ~MenuTest() override { std::filesystem::remove_all(folder); }

  MenuItemState State(MenuItem item) const { return ItemState(item, context); }
  void Perform(MenuItem item) { PerformItem(item, context, front); }
  std::string In(const std::string& name) const { return (folder / name).string(); }

  // The clock and the host must stay declared ahead of the session: it holds their addresses, and
  // members are destroyed in reverse order.
  ManualClock clock;
  SessionHost host;
  DocumentSession session;
  RecentFileList recent;
  MenuContext context;
  testing::ScriptedFrontEnd front;
  std::filesystem::path folder;
};

TEST(MenuTable, EveryItemHasARowAndEveryEngineCommandAnItem) {
  std::set<MenuItem> rows;
  for (const MenuRow& row : MenuRows()) rows.insert(row.item);
  // The walk goes by number from 0 to About, so it covers the whole enum only while About has the
  // highest value and no number is skipped.
  for (int k = 0; k <= static_cast<int>(MenuItem::About); ++k) {
    EXPECT_TRUE(rows.count(static_cast<MenuItem>(k))) << "item " << k << " has no row";
  }
  for (int k = 0; k <= static_cast<int>(MenuCommand::GridSettings); ++k) {
    const auto command = static_cast<MenuCommand>(k);
    // The round trip from command to item and back also proves that no two commands share an item,
    // as one of them would come back as the other.
    EXPECT_EQ(EngineCommandOf(ItemOf(command)), command) << "command " << k;
  }
  for (const ToolbarButton& button : ToolbarButtons()) {
    EXPECT_TRUE(rows.count(button.item));
    EXPECT_FALSE(button.icon.empty());
  }
}

// Two items of one menu with the same access letter would leave the
// keyboard user one of them only.
TEST(MenuTable, AccessLettersAreUniqueWithinEachMenu) {
  std::map<MenuName, std::set<char>> letters;
  std::set<char> titles;
  for (const MenuRow& row : MenuRows()) {
    // The access letter follows the first mark: in "Save &As..." the mark is at 5 and the letter
    // is 'a', lowered so that case cannot hide a clash. Rows without a letter after a mark are
    // skipped.
    const size_t mark = row.label.find('&');
    if (mark == std::string_view::npos || mark + 1 >= row.label.size()) continue;
    const char letter = static_cast<char>(std::tolower(row.label[mark + 1]));
    // insert reports false in second when the letter is already in this menu's set. Each menu has
    // its own set, so File and Edit may use the same letter.
    EXPECT_TRUE(letters[row.menu].insert(letter).second)
        << row.label << " shares its letter in " << MenuTitle(row.menu);
  }
  for (MenuName menu : {MenuName::File, MenuName::Edit, MenuName::View, MenuName::Object,
                        MenuName::Simulation, MenuName::Window, MenuName::Help}) {
    const std::string_view title = MenuTitle(menu);
    // All seven titles go into one set, since their letters must differ from each other and not
    // just within a menu.
    EXPECT_TRUE(titles.insert(static_cast<char>(std::tolower(title[title.find('&') + 1]))).second)
        << title;
  }
  EXPECT_EQ(PlainLabel("Save &As..."), "Save As...");
  // A doubled mark stands for a real ampersand, so one of the two survives where a single mark is
  // dropped.
  EXPECT_EQ(PlainLabel("Salt && Pepper"), "Salt & Pepper");
}

TEST_F(MenuTest, WithoutADocumentOnlyTheProgramsItemsAreEnabled) {
  context.document = nullptr;
  for (const MenuRow& row : MenuRows()) {
    const bool expected = row.item == MenuItem::New || row.item == MenuItem::Open ||
                          row.item == MenuItem::Exit || row.menu == MenuName::Window ||
                          row.menu == MenuName::Help;
    EXPECT_EQ(State(row.item).enabled, expected) << row.label;
    // Disabled items are performed too, so PerformItem has to cope with a null document by itself
    // and cannot lean on the enabled state.
    PerformItem(row.item, context, front);  // never touches a document that is not there
  }
}

TEST_F(MenuTest, AStudentLessonOffersPlayingAndUnlockingOnly) {
  session.Sim().RunCommand("objtype mol name A");
  const std::string path = In("lesson.vxw");
  // The second argument writes the script as a student lesson. Opening that file is what locks the
  // session, as the check on StudentLesson confirms before the items are tried.
  ASSERT_TRUE(session.Sim().SaveScript(path, true));
  ASSERT_TRUE(session.Open(path));
  ASSERT_TRUE(session.Sim().StudentLesson());
  for (MenuItem item : {MenuItem::Save, MenuItem::SaveAsStudentLesson, MenuItem::Draw,
                        MenuItem::TypeProperties, MenuItem::NewTypeOf, MenuItem::DeleteAll,
                        MenuItem::Properties, MenuItem::SystemProperties, MenuItem::Reset}) {
    EXPECT_FALSE(State(item).enabled) << PlainLabel(RowOf(item).label);
  }
  // Save As stays enabled while Save does not: a lesson may be copied to another name but not
  // written over.
  for (MenuItem item : {MenuItem::UnlockLesson, MenuItem::RunSimulation, MenuItem::ReplayFromStart,
                        MenuItem::SaveAs, MenuItem::ExportWebPage}) {
    EXPECT_TRUE(State(item).enabled) << PlainLabel(RowOf(item).label);
  }
  EXPECT_NE(session.WindowTitle(DocumentWindow::View).find(" (student lesson)"), std::string::npos);
  // Save As under its own name is refused, and the file stays as it was.
  const auto before = std::filesystem::last_write_time(path);
  front.files.push_back(ChosenFile{path, 0});
  Perform(MenuItem::SaveAs);
  ASSERT_EQ(front.questions.size(), 1u);
  EXPECT_NE(front.questions[0].text.find("never saved over itself"), std::string::npos);
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
  // No keeps the lock; Yes lifts it.
  front.answers = {1};
  // Answers are button indexes: 1 is No and 0 is Yes in this question.
  Perform(MenuItem::UnlockLesson);
  EXPECT_TRUE(session.Sim().StudentLesson());
  front.answers = {0};
  Perform(MenuItem::UnlockLesson);
  EXPECT_FALSE(session.Sim().StudentLesson());
  EXPECT_TRUE(State(MenuItem::Draw).enabled);
}

TEST_F(MenuTest, SaveAsksForANameAddsTheExtensionAndRemembersTheFile) {
  session.Sim().RunCommand("temperature 350");
  EXPECT_TRUE(session.Modified());
  // The star marks unsaved changes, and the window's own name follows the colon.
  EXPECT_EQ(session.WindowTitle(DocumentWindow::Console), "Untitled*:Console");
  front.files.push_back(std::nullopt);  // cancelled: nothing written
  Perform(MenuItem::Save);
  EXPECT_TRUE(session.Modified());
  front.files.push_back(ChosenFile{In("warm"), 1});
  Perform(MenuItem::Save);
  EXPECT_TRUE(std::filesystem::exists(In("warm.vxw")));
  EXPECT_FALSE(session.Modified());
  EXPECT_EQ(session.Title(), "warm.vxw");
  // Exactly one entry, with the extension added: the cancelled choice left nothing in the list.
  EXPECT_EQ(front.remembered, std::vector<std::string>{In("warm.vxw")});
  // Saving again needs no name.
  session.Sim().RunCommand("temperature 360");
  Perform(MenuItem::Save);
  // The two choices are the cancelled one and "warm"; the third Save went straight to the known
  // path.
  EXPECT_EQ(front.fileChoices.size(), 2u);
  EXPECT_FALSE(session.Modified());
}

TEST_F(MenuTest, ClosingAModifiedDocumentAsksAndEachAnswerDoesWhatItSays) {
  session.Sim().RunCommand("temperature 350");
  front.answers = {2};  // Cancel
  Perform(MenuItem::Close);
  EXPECT_TRUE(front.calls.empty());
  EXPECT_EQ(front.questions.back().text, "Save changes to Untitled?");
  front.answers = {0};  // Yes, then no name given: it stays open
  Perform(MenuItem::Close);
  EXPECT_TRUE(front.calls.empty());
  front.answers = {0};  // Yes, and a name: saved, then closed
  front.files.push_back(ChosenFile{In("kept.vxw"), 0});
  Perform(MenuItem::Close);
  EXPECT_EQ(front.calls, std::vector<std::string>{"close"});
  EXPECT_TRUE(std::filesystem::exists(In("kept.vxw")));
  // The front end only records "close" and the session lives on, so the same document can be
  // changed and closed again. Clearing the calls makes the next "close" count by itself.
  front.calls.clear();
  session.Sim().RunCommand("temperature 351");
  front.answers = {1};  // No: closed, the file as it was
  Perform(MenuItem::Close);
  EXPECT_EQ(front.calls, std::vector<std::string>{"close"});
}

// Stands in for the disk's view of files, so that the test sets the time of change directly
// instead of waiting for real file times to differ.
class ChangedFiles : public DocumentFiles {
 public:
  // Gives one time for every path, whichever file is asked about.
  std::optional<int64_t> ChangedAt(const std::string&) const override { return changedAt; }
  bool SameFile(const std::string& a, const std::string& b) const override { return a == b; }
  int64_t changedAt = 0;
};

TEST_F(MenuTest, ARestoredWorldAsksBeforeReplacingAFileChangedSinceItWasKept) {
  ChangedFiles files;
  DocumentSession restored(&host, &clock, &files);
  // The fixture pointed both the host and the context at its own session; without these two lines
  // Perform would act on that one and not on the restored document.
  host.session = &restored;
  context.document = &restored;
  const std::string copy = In("copy.vxw"), lesson = In("lesson.vxw");
  session.Sim().RunCommand("temperature 350");
  ASSERT_TRUE(session.Sim().SaveScript(copy));
  ASSERT_TRUE(session.Sim().SaveScript(lesson));
  // The world is read from copy, but the document takes lesson as its path. 1000 is when the copy
  // was kept: a file changed at 900 is older and may be replaced, one changed at 2000 is newer and
  // needs the question.
  ASSERT_TRUE(restored.Restore(copy, lesson, 1000));
  // Modified at once, though nothing was changed after loading, because the work is not yet in the
  // lesson's own file.
  EXPECT_TRUE(restored.Modified());
  EXPECT_EQ(restored.Path(), lesson);
  files.changedAt = 900;  // older than the copy: saved with no question
  EXPECT_FALSE(restored.WouldReplaceNewerFile(lesson));
  files.changedAt = 2000;
  EXPECT_TRUE(restored.WouldReplaceNewerFile(lesson));
  front.answers = {2};  // Cancel
  Perform(MenuItem::Save);
  EXPECT_TRUE(restored.Modified());
  // Button 0 replaces the file, 1 asks for another name and 2 cancels, which the answers here rely
  // on.
  EXPECT_EQ(front.questions.back().buttons[0].label, "&Replace");
  front.answers = {1};  // Save As...: another name
  front.files.push_back(ChosenFile{In("other.vxw"), 0});
  Perform(MenuItem::Save);
  EXPECT_EQ(restored.Path(), In("other.vxw"));
  EXPECT_FALSE(restored.Modified());
}

TEST_F(MenuTest, UndoTakesBackTheEntryLinesTypingFirstAndNamesTheWorldsStep) {
  session.Sim().RunCommand("temperature 350");
  ASSERT_TRUE(session.Sim().CanUndo());
  const std::string label = ItemLabel(RowOf(MenuItem::Undo), context);
  EXPECT_EQ(label.rfind("&Undo ", 0), 0u) << label;
  // "&Undo " is six characters long, so a longer label must name a step.
  EXPECT_GT(label.size(), 6u);
  // Only the fourth flag differs from the state set further down. While it is true, Undo goes to
  // the entry line and the temperature stays at 350; once false, the same item undoes the world's
  // step.
  context.entry = EntryLineState{true, true, false, true, false};
  Perform(MenuItem::Undo);
  EXPECT_EQ(front.calls, std::vector<std::string>{"entry 0"});
  EXPECT_EQ(session.Sim().Params().temperature, 350);
  context.entry = EntryLineState{true, true, false, false, false};
  Perform(MenuItem::Undo);
  EXPECT_NE(session.Sim().Params().temperature, 350);
  // Redo must name the step that Undo named: substr(6) cuts off "&Undo " and leaves the step's
  // name.
  EXPECT_EQ(ItemLabel(RowOf(MenuItem::Redo), context),
            label == "&Undo" ? "&Redo" : "&Redo " + label.substr(6));
  // The clipboard items belong to an enabled entry line with the focus.
  EXPECT_TRUE(State(MenuItem::Paste).enabled);
  // Read-only text can still be copied but not pasted into; without the focus, copying goes as
  // well.
  context.entry.readOnly = true;
  EXPECT_FALSE(State(MenuItem::Paste).enabled);
  EXPECT_TRUE(State(MenuItem::Copy).enabled);
  context.entry.focused = false;
  EXPECT_FALSE(State(MenuItem::Copy).enabled);
}

TEST_F(MenuTest, TypeSubmenusListTheWorldsTypesAndActOnTheOneNamed) {
  // An empty list still yields one disabled entry, so front() is valid here.
  EXPECT_FALSE(SubmenuEntries(Submenu::TypesToDraw, context).front().enabled);  // none yet
  const std::vector<SubmenuEntry> kinds = SubmenuEntries(Submenu::Kinds, context);
  ASSERT_EQ(kinds.size(), 7u);
  PerformSubmenuEntry(Submenu::Kinds, kinds.front().key, context, front);  // asks its dialog
  session.Sim().RunCommand("objtype mol name Argon");
  session.Sim().RunCommand("objtype wall name Side");
  const std::vector<SubmenuEntry> types = SubmenuEntries(Submenu::TypesToDraw, context);
  // Types are listed in the order they were made, so "Side" is entry 1 and matches TypeAt(1)
  // below.
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1].label, "Side");
  PerformSubmenuEntry(Submenu::TypesToDraw, "Side", context, front);
  EXPECT_EQ(session.Sim().Creation().type, session.Sim().TypeAt(1));
  EXPECT_EQ(front.calls.back(), "focus view");
  front.calls.clear();
  // Entries act by key, so a name that no longer matches a type does nothing, not even move the
  // focus.
  PerformSubmenuEntry(Submenu::TypesToDraw, "Gone", context, front);  // renamed meanwhile
  EXPECT_TRUE(front.calls.empty());
  recent.Add(In("b.vxw"));
  recent.Add(In("a.vxw"));
  // Adding b again moves it to the front without a duplicate: b, a, b leaves b, then a.
  recent.Add(In("b.vxw"));
  const std::vector<SubmenuEntry> files = SubmenuEntries(Submenu::RecentFiles, context);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].label, "&1 b.vxw");
  // The label shows only a digit and the file's name; the key leads to the full path.
  PerformSubmenuEntry(Submenu::RecentFiles, files[1].key, context, front);
  EXPECT_EQ(front.calls.back(), "open " + In("a.vxw"));
}

// Every item, run with every question cancelled: the ones a front end
// carries out reach it, the world's change the world.
TEST_F(MenuTest, EveryItemRunsThroughAScriptedFrontEnd) {
  // One type and one molecule enable the items that need them, and give the "All 1 objects" count
  // looked for below.
  session.Sim().RunCommand("objtype mol name Argon");
  session.Sim().RunCommand("mol Argon x 1 y 1 vx 0 vy 0");
  for (const MenuRow& row : MenuRows()) {
    // Asked afresh for each row, because the items already performed may have changed what is
    // enabled.
    if (!State(row.item).enabled) continue;
    PerformItem(row.item, context, front);
  }
  for (const char* call : {"new", "print", "preview", "tile", "cascade", "help ", "about",
                           "whats this", "show console", "hide view", "exit", "copy picture"}) {
    EXPECT_NE(std::find(front.calls.begin(), front.calls.end(), call), front.calls.end()) << call;
  }
  EXPECT_GT(front.refreshes, 10);
  // The world's own questions went to its host, and their safe answer kept
  // the molecule until the replay from the start took the world back.
  bool askedToDelete = false;
  for (const std::string& message : host.Messages()) {
    // rfind from position 0 tests only the start of the message, so the rest of its wording is
    // free.
    askedToDelete |= message.rfind("All 1 objects will be deleted", 0) == 0;
  }
  EXPECT_TRUE(askedToDelete);
  bool askedForAGraph = false;
  for (const Question& question : front.questions) {
    askedForAGraph |= question.text == "Select the graph whose data to copy.";
  }
  EXPECT_TRUE(askedForAGraph);
}

TEST(UiText, ACatalogAnswersForLabelsAndPutsArgumentsInItsOwnOrder) {
  EXPECT_EQ(UiTextWith("Save changes to %1?", {"a.vxw"}), "Save changes to a.vxw?");
  // The catalog is shared by the whole program, not tied to a context. An empty reply means it has
  // no entry, so "&Redo" comes back unchanged.
  SetUiTextCatalog([](std::string_view text) -> std::string {
    if (text == "&Undo") return "&Rückgängig";
    if (text == "%1 of %2") return "%2: %1";
    return {};
  });
  EXPECT_EQ(UiText("&Undo"), "&Rückgängig");
  EXPECT_EQ(UiText("&Redo"), "&Redo");
  // The numbers choose the arguments, not their order in the text: "%2: %1" with 3 and 7 gives "7:
  // 3".
  EXPECT_EQ(UiTextWith("%1 of %2", {"3", "7"}), "7: 3");
  // With no document there is no step to name, so the bare "&Undo" is what the catalog is asked
  // for.
  MenuContext none;
  EXPECT_EQ(ItemLabel(RowOf(MenuItem::Undo), none), "&Rückgängig");
  // Puts the built-in texts back; otherwise later tests in the same process would see the
  // translated Undo.
  SetUiTextCatalog({});
  EXPECT_EQ(UiText("&Undo"), "&Undo");
}

}  // namespace
}  // namespace talvex
