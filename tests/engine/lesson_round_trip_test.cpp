// A saved lesson must reopen as the world that was saved, whatever was typed
// into the console before saving.
#include <sstream>

#include <gtest/gtest.h>

#include "script/text_format.h"
#include "support/case_name.h"
#include "support/saved_text.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using testing::Saved;
using testing::StateSection;

// Opens saved text as a document is opened; the world must read it without a message.
std::unique_ptr<CSim> Reopened(ScriptedUiHost& host, const std::string& saved) {
  auto reopened = std::make_unique<CSim>(&host);
  EXPECT_EQ(reopened->ExecuteScriptText(saved), kOk) << saved;
  // A message in the history would mean that a saved line was refused or drew a warning on the way
  // back in, so only commands may appear.
  for (const HistoryEntry& entry : reopened->History().Entries()) {
    EXPECT_EQ(entry.kind, HistoryKind::Command) << entry.text;
  }
  EXPECT_EQ(CheckInvariants(*reopened), "");
  return reopened;
}

// Messages are not carried into saved text. A reopened history is therefore expected to be shorter
// than the original by this count.
size_t Messages(const CSim& sim) {
  size_t count = 0;
  for (const HistoryEntry& entry : sim.History().Entries())
    count += entry.kind == HistoryKind::Message;
  return count;
}

// lines and statuses run in parallel and are read with the same index, so a new case needs one
// status for each line.
struct TypedCase {
  const char* name;
  std::vector<std::string> lines;  // typed into the console, in order
  std::vector<Status> statuses;    // what each line returns
  int molecules;                   // in the world, before and after reopening
};

class TypedLines : public testing::TestWorld, public ::testing::WithParamInterface<TypedCase> {};

// Saves, reopens from the text as a file is opened, and saves again: the
// reopened world has what was saved, its history reads without a message and
// holds as many commands, and from then on every save is the last to the byte.
TEST_P(TypedLines, ReopenAsTheWorldThatWasSaved) {
  const TypedCase& c = GetParam();
  for (size_t k = 0; k < c.lines.size(); ++k) {
    EXPECT_EQ(Run(c.lines[k]), c.statuses[k]) << c.lines[k];
  }
  // Counted before saving, so that a wrong number here points at the typing and not at the
  // reopening.
  EXPECT_EQ(sim->ObjectCount(), c.molecules);
  const std::string saved = Saved(*sim);

  ScriptedUiHost otherHost;
  const std::unique_ptr<CSim> reopened = Reopened(otherHost, saved);
  EXPECT_EQ(reopened->ObjectCount(), c.molecules) << saved;
  // If five entries were made and two of them are messages, the reopened history must hold three.
  EXPECT_EQ(reopened->History().Entries().size(), sim->History().Entries().size() - Messages(*sim));
  const std::string resaved = Saved(*reopened);
  // Only the state sections are compared here, because the first history may have held messages
  // that the second one lacks. Whole texts are compared from the second save on, when both
  // histories came from a file.
  EXPECT_EQ(StateSection(resaved), StateSection(saved));
  EXPECT_EQ(Saved(*Reopened(otherHost, resaved)), resaved);
}

// Refused lines are kept in the cases on purpose, with valid lines after them. The molecule count
// then shows both that the refused line added nothing and that the console went on working. In the
// first case two mol lines succeed around a refused end_history, which gives 2.
const TypedCase kTypedCases[] = {
    {"end_history_typed_with_a_command",
     {"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0", "end_history temperature 300",
      "mol A x 2 y 1 vx 0 vy 0"},
     {kOk, kOk, kError, kOk},
     2},
    {"end_state_after_a_command",
     {"objtype mol name A", "temperature 300 end_state", "mol A x 2 y 1 vx 0 vy 0"},
     {kOk, kError, kOk},
     1},
    {"begin_history_alone_then_more_typing",
     {"objtype mol name A", "begin_history", "mol A x 2 y 1 vx 0 vy 0"},
     {kOk, kError, kOk},
     1},
    {"section_word_inside_a_string_is_text",
     {"objtype textbox name T", "textbox T xleft 0 ytop 1 text \"end_history\""},
     {kOk, kOk},
     1},
    {"unterminated_string_then_a_molecule",
     {"objtype mol name \"b", "mol b x 1 y 1 vx 0 vy 0"},
     {kOk, kOk},
     1},
    {"graph_and_slider_without_quantities",
     {"objtype graph name G", "graph G xleft 0 xright 1 ytop 1 ybottom 0", "objtype slider name S",
      "slider S xleft 0 xright 1 ytop 1 ybottom 0.8"},
     {kOk, kOk, kOk, kOk},
     2},
    {"name_with_a_double_quote_and_empty_name",
     {"objtype mol name ab\"cd", "objtype mol name \"\"", "objtype mol name A",
      "mol A x 1 y 1 vx 0 vy 0"},
     {kError, kError, kOk, kOk},
     1},
    {"molecule_and_wall_types_of_one_name",
     {"objtype mol name x", "objtype wall name x", "mol x x 1 y 1 vx 0 vy 0"},
     {kOk, kError, kOk},
     1},
    {"rename_into_a_used_name",
     {"objtype mol name a radius 0.1", "objtype mol name b radius 0.2", "objtype mol name a name b",
      "mol a x 1 y 1 vx 0 vy 0", "mol b x 2 y 1 vx 0 vy 0"},
     {kOk, kOk, kError, kOk, kOk},
     2},
    {"words_after_an_object_refuse_it",
     {"objtype mol name a", "mol a x 1 y 1 vx 0 vy 0 - x 3", "mol a x 2 y 1 vx 0 vy 0"},
     {kOk, kError, kOk},
     1},
    {"wall_temperature_kept_while_following_the_system",
     {"objtype wall name W temperature 250", "change objtype wall name W system_thermal",
      "wall W x1 0 y1 0 x2 1 y2 0"},
     {kOk, kOk, kOk},
     1},
    {"refused_change_keeps_the_type",
     {"objtype mol name a radius 0.1", "change objtype mol name a radius 0.3 bogus 1",
      "mol a x 1 y 1 vx 0 vy 0"},
     {kOk, kError, kOk},
     1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedLines, ::testing::ValuesIn(kTypedCases), testing::CaseName());

class Names : public testing::TestWorld {};

// The name of a type is also the prefix of its quantities, so a rename has to move both together
// or neither. The test tries a taken name first and then a free one on the same type.
TEST_F(Names, ARefusedRenameKeepsTheTypeAndAValidOneRenamesItsQuantities) {
  Run({"objtype mol name a radius 0.1", "objtype mol name b radius 0.2"});
  EXPECT_EQ(Run("objtype mol name a name b"), kError);
  EXPECT_NE(sim->FindType("a"), nullptr);
  // Index 1 is the second type declared, so b is still the type it was before the refused rename.
  EXPECT_EQ(Type<CObjType>("b"), sim->TypeAt(1));

  EXPECT_EQ(Run("objtype mol name a name c"), kOk);
  EXPECT_EQ(sim->FindType("a"), nullptr);
  // The quantity must be found under the new name and be gone under the old one; checking one side
  // alone would pass if the rename had left both behind.
  EXPECT_NE(sim->Quantities().Find("c:mass"), nullptr);
  EXPECT_EQ(sim->Quantities().Find("a:mass"), nullptr);
  ExpectConsistent();
}

TEST_F(Names, ARefusedChangeLeavesTheTypeAsItWas) {
  Run("objtype mol name a radius 0.1 mass 20");
  EXPECT_EQ(Run("change objtype mol name a radius 0.3 mass 40 bogus 1"), kError);
  const auto* type = sim->FindType("a");
  ASSERT_NE(type, nullptr);
  ParamValue value;
  ASSERT_EQ(type->GetParamValue(kw::radius, value), kOk);
  EXPECT_EQ(value.d, 0.1);
  ASSERT_EQ(type->GetParamValue(kw::mass, value), kOk);
  EXPECT_EQ(value.d, 20);
}

TEST_F(Names, SectionKeywordsTypedAreRefusedWithAMessageAndNeverRecorded) {
  // Called for its effect: it uses up the entries made so far, so that the next call returns only
  // what the command under test adds.
  NewEntries();
  EXPECT_EQ(Run("end_history"), kError);
  const std::vector<std::string> entries = NewEntries();
  // Exactly two entries, both messages: the refused line itself and the reason. The size is
  // asserted first because the lines below index into the vector.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "! ***error: end_history");
  EXPECT_EQ(entries[1],
            "! begin_history, end_history, begin_state and end_state only belong in script "
            "files; ");
  // The line after it runs as usual.
  EXPECT_EQ(Run("temperature 250"), kOk);
  EXPECT_EQ(sim->Params().temperature, 250);
}

class Recording : public testing::TestWorld {};

// Recording works by keyword and not by line. talvex_ver, sim_size and autorun are left out of the
// recorded text, and the rest of the line stays, whether it stands before or after them. A line
// with nothing else on it makes no entry.
TEST_F(Recording, WhatANeverRecordedKeywordSharesALineWithIsRecorded) {
  NewEntries();
  EXPECT_EQ(Run("talvex_ver 2.2 temperature 280"), kOk);
  EXPECT_EQ(NewEntries(), std::vector<std::string>{"temperature 280"});
  EXPECT_EQ(Run("temperature 290 sim_size left 0 bottom 0 width 4 height 3"), kOk);
  EXPECT_EQ(NewEntries(), std::vector<std::string>{"temperature 290"});
  EXPECT_EQ(Run("autorun 1"), kOk);
  EXPECT_TRUE(NewEntries().empty());
}

// After the change to system_thermal, the typed 250 no longer sets the wall's behaviour but must
// still be saved. It is read back through the quantity of the reopened world.
TEST_F(Recording, AWallTypeKeepsItsOwnTemperatureWhileFollowingTheSystem) {
  Run({"objtype wall name W temperature 250", "change objtype wall name W system_thermal"});
  ScriptedUiHost otherHost;
  const std::unique_ptr<CSim> reopened = Reopened(otherHost, Saved(*sim));
  ASSERT_NE(reopened->Quantities().Find("W:special_t"), nullptr);
  EXPECT_EQ(reopened->Quantities().Find("W:special_t")->Value(), 250);
}

// A fill stops at the object limit; what it made is recorded with the ids
// it used, so that the reopened world has the same molecules.
TEST_F(Recording, AFillStoppedByTheObjectLimitIsRecordedAsMade) {
  Run("objtype mol name A radius 0.1");
  // Leaves room for exactly ten molecules. They stand on a grid 40 wide with a spacing of 0.25,
  // more than the diameter of 0.2, so none overlap: k = 41 lands at x 0.45, y 0.45.
  for (int k = 0; k < kMaxObjects - 10; ++k) {
    Run(Format("mol A x %g y %g vx 0 vy 0", 0.2 + 0.25 * (k % 40), 0.2 + 0.25 * (k / 40)));
  }
  // Taken just before the fill, so that the ids it uses can be counted: ten molecules made must
  // raise it by exactly ten.
  const long lastId = sim->FindType("A")->LastId();
  NewEntries();
  EXPECT_EQ(Run("fillmol A left 0 right 2 bottom 0 top 2 speed_fixed 0 direction_fixed 0"),
            kWarning);
  EXPECT_EQ(sim->ObjectCount(), kMaxObjects);
  EXPECT_EQ(sim->FindType("A")->LastId(), lastId + 10);
  const std::vector<std::string> entries = NewEntries();
  ASSERT_EQ(entries.size(), 2u);
  // Only the command word is compared; what the recorded line achieves is tested by reopening the
  // world below.
  EXPECT_EQ(entries[0].substr(0, 8), "fillmol ");
  EXPECT_EQ(entries[1],
            "! warning: the object limit of 500 stopped the fill after 10 of 99 molecules; ");
  // Full: the next fill makes nothing and is refused.
  EXPECT_EQ(Run("fillmol A left 0 right 2 bottom 0 top 2 speed_fixed 0 direction_fixed 0"), kError);
  // A refused fill must not use up ids either, or later molecules would be numbered differently
  // from the saved ones.
  EXPECT_EQ(sim->FindType("A")->LastId(), lastId + 10);

  ScriptedUiHost otherHost;
  auto reopened = std::make_unique<CSim>(&otherHost);
  EXPECT_EQ(reopened->ExecuteScriptText(Saved(*sim)), kOk);
  EXPECT_EQ(reopened->ObjectCount(), kMaxObjects);
  // An equal count could hide different numbering, so the last molecule of the fill is also looked
  // up by its id.
  EXPECT_NE(reopened->FindType("A")->FindObject(lastId + 10), nullptr);
}

TEST_F(Recording, ADocumentCutOffInsideASectionIsReported) {
  // The section is opened and never closed. The end of the text has to be noticed as an error even
  // though each statement in it is valid.
  EXPECT_EQ(sim->ExecuteScriptText("begin_state; objtype mol name A; mol A x 1 y 1 vx 0 vy 0;"),
            kError);
  EXPECT_EQ(NewEntries().back(), "! caused error: missing end_state or end_history; ");
  // The section state must be back to Normal, otherwise the next typed line would be treated as
  // part of the unfinished section.
  EXPECT_EQ(sim->Section(), SectionState::Normal);
  // Typed lines after it run and are recorded as usual.
  EXPECT_EQ(Run("temperature 222"), kOk);
  EXPECT_EQ(NewEntries(), std::vector<std::string>{"temperature 222"});
}

}  // namespace
}  // namespace talvex
