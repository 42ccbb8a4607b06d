// The program as a page drives it: menus and dialogs described in JSON and
// answered later, the view's mouse, the console, and files handed to the
// person. The page itself only renders what these describe.
#include "session/page_editor.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/history_replay.h"
#include "engine/sim.h"
#include "engine/world_view.h"
#include "model/obj_type.h"
#include "platform/clock.h"
#include "platform/recording_canvas.h"
#include "session/document_session.h"

namespace talvex {
namespace {

// The text between after (found first) and the next until, in JSON as the
// page reads it; empty when after is not there. (No std::regex: GCC 12 warns
// falsely inside it in the sanitizer build.)
std::string Between(const std::string& json, const std::string& after, char until = '"',
                    size_t from = 0) {
  const size_t start = json.find(after, from);
  if (start == std::string::npos) return {};
  const size_t begin = start + after.size();
  return json.substr(begin, json.find(until, begin) - begin);
}

class PageEditorTest : public ::testing::Test {
 protected:
  PageEditorTest()
      : folder(std::filesystem::temp_directory_path() /
               ("talvex-page-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        editor(folder.string(), &clock) {
    editor.SetViewSize(480, 288);  // 500 by 300 logical units
  }
  ~PageEditorTest() override { std::filesystem::remove_all(folder); }

  // The request on top, as the page sees it.
  int Top() const {
    const std::vector<int> waiting = editor.Requests().Waiting();
    return waiting.empty() ? 0 : waiting.back();
  }
  std::string Describe() const { return editor.Requests().Describe(Top()); }
  // A field's index in the top form, found by its name as the page finds it.
  size_t Field(const std::string& name) const {
    const std::string json = Describe();
    const size_t named = json.find(",\"name\":\"" + name + "\"");
    EXPECT_NE(named, std::string::npos) << name << " in " << json;
    if (named == std::string::npos) return 0;
    const size_t index = json.rfind("\"index\":", named);
    return std::stoul(json.substr(index + 8, named - index - 8));
  }
  void Set(const std::string& name, const std::string& text) {
    const std::optional<std::string> problem = editor.Requests().Edit(Top(), Field(name), text);
    EXPECT_FALSE(problem) << name << ": " << problem.value_or("");
  }
  MouseInput At(double x, double y) {
    const LogicalPoint p = view.ToDevice(editor.Sim().Mapping().ToView(x, y));
    return {p.x, p.y, false, false};
  }
  void Click(double x, double y) {
    RecordingCanvas paint;
    editor.Draw(paint);
    editor.Mouse(PageEditor::MouseKind::Press, view, At(x, y));
    editor.Mouse(PageEditor::MouseKind::Release, view, At(x, y));
  }
  void NewMoleculeType(const std::string& name, const std::string& mass) {
    editor.PerformSubmenu(Submenu::Kinds, "0");
    ASSERT_NE(Describe().find("\"kind\":\"form\""), std::string::npos) << Describe();
    Set("name", name);
    Set("Mass", mass);
    ASSERT_TRUE(editor.Requests().Close(Top(), true));
  }

  std::filesystem::path folder;
  ManualClock clock;
  PageEditor editor;
  RecordingCanvas view;
};

TEST_F(PageEditorTest, AWorldBuiltThroughMenusDialogsAndTheMouseIsSavedForThePerson) {
  NewMoleculeType("Argon", "40");
  ASSERT_NE(editor.Sim().FindType("Argon", kMolecule), nullptr);
  EXPECT_TRUE(editor.Modified());

  // Draw: the molecules' own dialog first, then a click places one.
  editor.PerformSubmenu(Submenu::TypesToDraw, "Argon");
  if (Top() != 0) {
    EXPECT_NE(Describe().find("\"kind\":\"form\""), std::string::npos);
    ASSERT_TRUE(editor.Requests().Close(Top(), true));
  }
  Click(1.0, 1.0);
  Click(2.0, 1.5);
  editor.Key("Escape");
  EXPECT_EQ(editor.Sim().ObjectCount(), 2);

  // Save: a name is asked for, ".vxw" added, and the file goes to the person.
  editor.Perform(MenuItem::Save);
  ASSERT_NE(Describe().find("\"kind\":\"save\""), std::string::npos) << Describe();
  editor.Requests().AnswerFile(Top(), "gas");
  const std::string news = editor.TakeNewsJson();
  const std::string saved = (folder / "gas.vxw").string();
  EXPECT_NE(news.find("\"downloads\":[\"" + saved + "\"]"), std::string::npos) << news;
  EXPECT_FALSE(editor.Modified());
  EXPECT_EQ(editor.Title(), "gas.vxw");

  // The file reads back as the same world.
  CSim reread;
  ASSERT_TRUE(reread.LoadScript(saved));
  EXPECT_EQ(reread.ObjectCount(), 2);
  ASSERT_NE(reread.FindType("Argon", kMolecule), nullptr);

  // Undo back to an empty world, and Redo again: the labels name the steps.
  int undos = 0;
  while (editor.Sim().CanUndo() && undos < 20) {
    editor.Perform(MenuItem::Undo);
    ++undos;
  }
  EXPECT_EQ(editor.Sim().TypeCount(), 0);
  EXPECT_NE(editor.MenusJson().find("\"label\":\"&Redo"), std::string::npos);
  for (int k = 0; k < undos; ++k) editor.Perform(MenuItem::Redo);
  EXPECT_EQ(editor.Sim().ObjectCount(), 2);
}

TEST_F(PageEditorTest, AFieldOutOfRangeIsRefusedWithItsLimitsAndTheFormStaysOpen) {
  editor.PerformSubmenu(Submenu::Kinds, "0");
  const int form = Top();
  const std::optional<std::string> problem = editor.Requests().Edit(form, Field("Mass"), "-3");
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("Enter a number from"), std::string::npos) << *problem;
  EXPECT_TRUE(editor.Requests().Edit(form, Field("Mass"), "abc"));
  EXPECT_TRUE(editor.Requests().Edit(form, Field("name"), "a\"b"));
  // Cancel changes nothing, and the world then runs again.
  ASSERT_TRUE(editor.Requests().Close(form, false));
  EXPECT_EQ(editor.Sim().TypeCount(), 0);
  EXPECT_EQ(Top(), 0);
}

TEST_F(PageEditorTest, TheConsoleTakesALineShowsItsMessagesAndSendsOnlyWhatChanged) {
  EXPECT_NE(editor.ConsoleJson().find("\"change\""), std::string::npos);
  ConsoleSubmission done = editor.Submit("objtype mol name A");
  EXPECT_TRUE(done.clearEntry);
  std::string lines = editor.ConsoleJson();
  EXPECT_NE(lines.find("objtype mol name"), std::string::npos) << lines;
  EXPECT_EQ(editor.ConsoleJson(), "{\"change\":\"none\"}");

  done = editor.Submit("nonsense here");
  EXPECT_FALSE(done.clearEntry);  // the line stays to be mended
  lines = editor.ConsoleJson();
  EXPECT_NE(lines.find("\"style\":\"message\""), std::string::npos) << lines;
  EXPECT_EQ(lines.find("objtype"), std::string::npos) << "only the new lines: " << lines;
}

TEST_F(PageEditorTest, AStudentLessonRefusesEditingUntilUnlockedWithTheQuestion) {
  const std::string lesson = (folder / "lesson.vxw").string();
  {
    CSim world;
    world.RunCommand("objtype mol name A");
    ASSERT_TRUE(world.SaveScript(lesson, true));
  }
  ASSERT_TRUE(editor.OpenDocument(lesson));
  EXPECT_TRUE(editor.Sim().StudentLesson());
  EXPECT_FALSE(editor.Entry().enabled);
  EXPECT_NE(editor.Title().find("(student lesson)"), std::string::npos);
  const std::string menus = editor.MenusJson();
  const std::string item =
      "\"item\":" + std::to_string(static_cast<int>(MenuItem::NewTypeOf)) + ",";
  EXPECT_NE(Between(menus, item, '}').find("\"enabled\":false"), std::string::npos);
  editor.Submit("objtype mol name B");
  EXPECT_EQ(editor.Sim().TypeCount(), 1);

  // Opened to be changed, it asks first; No leaves it locked.
  editor.OfferUnlock();
  ASSERT_NE(Describe().find("Unlock it for editing?"), std::string::npos) << Describe();
  editor.Requests().Answer(Top(), 1);
  EXPECT_TRUE(editor.Sim().StudentLesson());

  editor.Perform(MenuItem::UnlockLesson);
  ASSERT_NE(Describe().find("Unlock it for editing?"), std::string::npos) << Describe();
  editor.Requests().Answer(Top(), 0);
  EXPECT_FALSE(editor.Sim().StudentLesson());
  EXPECT_TRUE(editor.Entry().enabled);
}

TEST_F(PageEditorTest, NestedRequestsOpenOnTopAndTheWorldWaitsWhileAnyIsOpen) {
  editor.Perform(MenuItem::Interactions);
  ASSERT_NE(Describe().find("\"kind\":\"interactions\""), std::string::npos) << Describe();
  editor.Perform(MenuItem::RunSimulation);  // a menu item still acts
  EXPECT_FALSE(editor.Tick());              // but the world waits for the dialog
  const int interactions = Top();
  ASSERT_TRUE(editor.Requests().Close(interactions, false));
  EXPECT_EQ(Top(), 0);

  // Closing the only document asks about its changes, then leaves an empty world.
  editor.Submit("objtype mol name A");
  editor.Perform(MenuItem::Close);
  ASSERT_NE(Describe().find("Save changes to Untitled?"), std::string::npos) << Describe();
  editor.Requests().Answer(Top(), 1);  // No
  EXPECT_EQ(editor.Sim().TypeCount(), 0);
  EXPECT_FALSE(editor.Modified());
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

TEST_F(PageEditorTest, UnsavedWorkGoesToThePagesStorageAndComesBackInTheNextPage) {
  editor.Submit("objtype mol name A");
  editor.Submit("mol A x 1 y 1 vx 0 vy 0");
  ASSERT_EQ(editor.Sim().ObjectCount(), 1);
  editor.Tick();
  EXPECT_EQ(editor.TakeNewsJson().find("\"text\""), std::string::npos);  // not yet
  clock.Advance(RecoveryKeeping::kDelayMs);
  editor.Tick();
  const std::string news = editor.TakeNewsJson();
  const std::string key = Between(news, "\"keep\":[{\"key\":\"");
  ASSERT_FALSE(key.empty()) << news;
  const std::optional<std::string> text = editor.Copies().Read(key);
  ASSERT_TRUE(text);

  // The next page finds it in the storage; another tab's copy is its own.
  PageEditor next((folder / "next").string(), &clock, "next");
  next.Copies().Found({key, "", 5, "then"}, *text, false);
  next.Copies().Found({"other-1", "", 6, "then"}, *text, true);
  next.OfferRecovery();
  const std::vector<int> asked = next.Requests().Waiting();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(next.Requests().Describe(asked[0]).find("an untitled world"), std::string::npos);
  next.Requests().Answer(asked[0], 0);  // Restore
  ASSERT_TRUE(next.Requests().Empty()) << next.Requests().Describe(next.Requests().Waiting()[0]);
  EXPECT_EQ(next.Sim().ObjectCount(), 1) << *text;
  EXPECT_TRUE(next.Modified());

  // Saved, its copy leaves the storage.
  next.Perform(MenuItem::Save);
  const std::vector<int> name = next.Requests().Waiting();
  ASSERT_EQ(name.size(), 1u);
  next.Requests().AnswerFile(name[0], "restored");
  next.Tick();
  const std::string saved = next.TakeNewsJson();
  EXPECT_NE(saved.find("{\"key\":\"" + key + "\",\"removed\":true}"), std::string::npos) << saved;
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

TEST_F(PageEditorTest, TheWorldsOwnQuestionsWaitInThePageLikeItsDialogs) {
  editor.Submit("objtype mol name A");
  editor.Submit("mol A x 1 y 1 vx 0 vy 0");
  editor.Perform(MenuItem::DeleteAll);
  ASSERT_NE(Describe().find("All 1 objects will be deleted"), std::string::npos) << Describe();
  // Closing the box is the safe answer, No.
  EXPECT_NE(Describe().find("\"cancel\":1"), std::string::npos) << Describe();
  editor.Requests().Answer(Top(), 1);
  EXPECT_EQ(editor.Sim().ObjectCount(), 1);
  editor.Perform(MenuItem::DeleteAll);
  editor.Requests().Answer(Top(), 0);
  EXPECT_EQ(editor.Sim().ObjectCount(), 0);
  EXPECT_NE(editor.MenusJson().find("\"label\":\"&Undo Delete All"), std::string::npos);

  // A fill of many molecules asks first, and makes them on OK.
  editor.PerformSubmenu(Submenu::TypesToDraw, "A");
  ASSERT_TRUE(editor.Requests().Close(Top(), true));  // Draw Molecules
  RecordingCanvas paint;
  editor.Draw(paint);
  editor.Mouse(PageEditor::MouseKind::Press, view, At(0.2, 2.4));
  editor.Mouse(PageEditor::MouseKind::Move, view, At(3.6, 0.3));
  editor.Mouse(PageEditor::MouseKind::Release, view, At(3.6, 0.3));
  ASSERT_NE(Describe().find("close-packed molecules"), std::string::npos) << Describe();
  EXPECT_EQ(editor.Sim().ObjectCount(), 0);
  editor.Requests().Answer(Top(), 0);  // OK
  EXPECT_GT(editor.Sim().ObjectCount(), 150);
  editor.Key("Escape");

  // A lesson that plays itself asks when it opens; the question belongs to it.
  const std::string lesson = (folder / "auto.vxw").string();
  {
    CSim world;
    world.RunCommand("objtype mol name B");
    world.RunCommand("autorun 1");
    ASSERT_TRUE(world.SaveScript(lesson));
  }
  ASSERT_TRUE(editor.OpenDocument(lesson));
  ASSERT_NE(Describe().find("intended to be run automatically"), std::string::npos) << Describe();
  editor.Requests().Answer(Top(), 0);
  EXPECT_EQ(editor.Sim().History().State(), ReplayState::Replaying);
}

}  // namespace
}  // namespace talvex
