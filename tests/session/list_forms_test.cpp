// The list dialogs as every front end drives them: the choice a list
// returns, and the lists that act as the person goes.
#include "session/list_forms.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/world_dialog_values.h"

namespace talvex {
namespace {

TEST(ListForms, TheQuantityChooserReturnsTheLineChosen) {
  // The request owns the choice and the list edits it there, so the result is read back from the
  // request below, not from a local variable.
  auto request = DialogRequest::Owning(
      QuantityChoice{{{"sim:time", "time", "ns"}, {"sim:temperature", "temperature", "K"}}, 0});
  const std::unique_ptr<ListModel> list = ListFor(*request);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Returns());
  EXPECT_FALSE(list->Multiple());
  EXPECT_EQ(list->Columns().size(), 3u);
  EXPECT_EQ(list->Rows()[1][0], "sim:temperature");
  // One flag for each row; the first is set because the choice was made with index 0 selected.
  EXPECT_EQ(list->Chosen(), (std::vector<bool>{true, false}));
  list->Choose({false, true});
  EXPECT_EQ(request->Get<QuantityChoice>()->selected, 1u);
  EXPECT_EQ(list->Chosen(), (std::vector<bool>{false, true}));
}

TEST(ListForms, ResolvingASelectionActsAtOnceAndRemembersTheOption) {
  // Collects every selection the list reports, so the test can count the calls as well as read the
  // last one. The lambdas refer to these locals, which therefore come before the request.
  std::vector<std::vector<bool>> told;
  std::vector<bool> kept;
  ResolveSelectionRequest values{
      {"molecule 1", "wall 2", "monitor 3"},
      true,
      [&told](const std::vector<bool>& chosen) { told.push_back(chosen); },
      [&kept](bool on) { kept.push_back(on); }};
  auto request = DialogRequest::Owning(std::move(values));
  const std::unique_ptr<ListModel> list = ListFor(*request);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->Returns());
  EXPECT_EQ(list->Chosen(), (std::vector<bool>{true, true, true}));  // all, as the click chose
  // The starting selection is not reported; only a change made through the list is.
  EXPECT_TRUE(told.empty());
  list->Choose({false, true, false});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.back(), (std::vector<bool>{false, true, false}));
  ASSERT_EQ(list->Actions(), std::vector<std::string>{"Unselect All"});
  // Unselecting all reports through the same callback as Choose, with a false flag for each row.
  list->Act(0);
  EXPECT_EQ(told.back(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(list->DoubleClickAction().has_value());
  list->SetOption(false);
  EXPECT_EQ(kept, std::vector<bool>{false});
}

TEST(ListForms, DeletingTypesDeletesTheChosenNamesAndReadsTheListAgain) {
  std::vector<std::string> types{"argon", "wall1", "neon"};
  // The names are fetched through a function, so the list can ask again after a deletion; a plain
  // copy would go stale.
  TypeDeletionRequest values{"Delete Object Types", "Choose types", [&types] { return types; },
                             [&types](const std::vector<std::string>& names) {
                               for (const std::string& name : names) {
                                 types.erase(std::find(types.begin(), types.end(), name));
                               }
                             }};
  auto request = DialogRequest::Owning(std::move(values));
  const std::unique_ptr<ListModel> list = ListFor(*request);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->ActionEnabled(0));  // nothing chosen yet
  list->Choose({true, false, true});
  EXPECT_TRUE(list->ActionEnabled(0));
  EXPECT_EQ(list->DoubleClickAction(), std::optional<size_t>{0});
  // Rows 0 and 2 are chosen, so argon and neon are passed on by name. The list then reads the
  // remaining names and starts with nothing chosen, which disables the action again.
  list->Act(0);
  EXPECT_EQ(types, std::vector<std::string>{"wall1"});
  ASSERT_EQ(list->Rows().size(), 1u);
  EXPECT_EQ(list->Rows()[0][0], "wall1");
  EXPECT_FALSE(list->ActionEnabled(0));
}

TEST(ListForms, AFormRequestIsNoList) {
  auto request = DialogRequest::Owning(GridValues{});
  // A null result tells the caller that the request is not for a list, so ListFor can be tried on
  // any request.
  EXPECT_EQ(ListFor(*request), nullptr);
}

}  // namespace
}  // namespace talvex
