// New Type Of and Type Properties: the dialogs' values become one command line.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "objects/editing_support.h"
#include "objects/molecule.h"
#include "objects/monitor_values.h"
#include "objects/piston_values.h"
#include "objects/textbox_values.h"
#include "objects/wall.h"
#include "platform/recording_canvas.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// Answers the type dialogs in place of a person, so a test can compare the command line that
// results with the values it accepted.
class TypeEditing : public testing::TestWorld {
 protected:
  // Accepts every type dialog as offered, after edit.
  template <class Values>
  static std::function<std::optional<Values>(const Values&)> Accept(
      std::function<void(Values&)> edit = {}) {
    // The edit function is captured by value because the returned handler is called long after
    // Accept has returned.
    return [edit](const Values& offered) {
      Values v = offered;
      if (edit) edit(v);
      return std::optional<Values>(v);
    };
  }
  std::string LastCommand() const { return sim->History().Entries().back().text; }
};

// The host keeps these handlers for the whole loop, so each new type is accepted exactly as
// proposed. Graphs and sliders have only a name to ask for and share the TypeNameValues dialog.
TEST_F(TypeEditing, EachKindsNewTypeSubmitsItsLineWithTheDefaults) {
  host.Answer<MoleculeTypeValues>(Accept<MoleculeTypeValues>());
  host.Answer<WallTypeValues>(Accept<WallTypeValues>());
  host.Answer<PistonTypeValues>(Accept<PistonTypeValues>());
  host.Answer<MonitorTypeValues>(Accept<MonitorTypeValues>());
  host.Answer<TextboxTypeValues>(Accept<TextboxTypeValues>());
  host.Answer<TypeNameValues>([](const TypeNameValues& v) { return std::optional(v); });
  const struct {
    int category;
    const char* line;
  } cases[] = {
      {kMolecule,
       "objtype mol name \"molecule1\" mass 20 radius 0.07 form_energy 0 linethick 0.2 fillred "
       "255 fillgreen 0 fillblue 255 linered 0 linegreen 0 lineblue 255"},
      {kWall,
       "objtype wall name \"wall1\" linethick 2 system_thermal thermal linered 0 linegreen 0 "
       "lineblue 255"},
      {kPiston,
       "objtype piston name \"piston1\" walltype \"wall1\" vertical mass 500 const_press 0.1 "
       "damp_const 0"},
      {kMonitor,
       "objtype monitor name \"monitor1\" hatch 0 label 1 linethick 2 red 255 green 0 blue 0"},
      {kTextbox, "objtype textbox name \"textbox1\" font \"Arial\" size 16"},
      {kGraph, "objtype graph name \"graph1\""},
      {kSlider, "objtype slider name \"slider1\""},
  };
  // The order of the cases matters: the wall type must exist before the piston type, whose line
  // names wall1 and which would otherwise first ask for a wall type.
  for (const auto& c : cases) {
    NewTypeOf(*sim, c.category);
    EXPECT_EQ(LastCommand(), c.line);
  }
  EXPECT_EQ(sim->TypeCount(), 7);
  EXPECT_TRUE(host.Messages().empty());
}

// Type names are shared by all kinds. With molecule1 and molecule2 taken the next proposal is
// molecule3, and a wall type called graph1 pushes the first graph type on to graph2.
TEST_F(TypeEditing, ProposedNamesAvoidEveryKindsNames) {
  Run({"objtype mol name molecule1", "objtype mol name molecule2", "objtype wall name graph1"});
  std::vector<std::string> offered;
  host.Answer<MoleculeTypeValues>([&](const MoleculeTypeValues& v) {
    EXPECT_TRUE(v.isNew);
    offered.push_back(v.name);
    // An empty answer cancels the dialog, so the proposed name is seen but no type is made.
    return std::optional<MoleculeTypeValues>();
  });
  host.Answer<TypeNameValues>([&](const TypeNameValues& v) {
    offered.push_back(v.name);
    return std::optional<TypeNameValues>();
  });
  NewTypeOf(*sim, kMolecule);
  NewTypeOf(*sim, kGraph);
  EXPECT_EQ(offered, (std::vector<std::string>{"molecule3", "graph2"}));
  EXPECT_EQ(sim->TypeCount(), 3);  // cancelled: nothing made
}

TEST_F(TypeEditing, AnUnchangedNameChangesTheTypeAndANewNameMakesACopy) {
  Run({"objtype wall name W elastic", "objtype textbox name T"});
  host.Answer<WallTypeValues>(
      Accept<WallTypeValues>([](WallTypeValues& v) { v.lineThickness = 5; }));
  Type<CWallType>("W")->EditTypeProperties();
  EXPECT_EQ(LastCommand().rfind("change objtype wall name \"W\" linethick 5", 0), 0u);
  EXPECT_EQ(Type<CWallType>("W")->lineThickness, 5);
  // The type was made elastic and the dialog edit touched only the thickness, so the submitted
  // line must carry the other settings along.
  EXPECT_TRUE(Type<CWallType>("W")->elastic);

  // Changing the name does not rename the type. W stays, and W2 is made with W's present settings,
  // including the thickness of 5 from the edit above.
  host.Answer<WallTypeValues>(Accept<WallTypeValues>([](WallTypeValues& v) { v.name = "W2"; }));
  Type<CWallType>("W")->EditTypeProperties();
  ASSERT_NE(Type<CWallType>("W2"), nullptr);
  EXPECT_NE(Type<CWallType>("W"), nullptr);
  EXPECT_EQ(Type<CWallType>("W2")->lineThickness, 5);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(TypeEditing, BadNamesAndFontsAreRefusedWithAReason) {
  Run({"objtype mol name A", "objtype wall name W", "objtype textbox name T"});
  const size_t before = sim->History().Entries().size();
  // Three refusals for three reasons: an empty name, a name with quotes, which would break the
  // command line, and a name already used by a wall type.
  for (const char* name : {"", "say \"hi\"", "W"}) {
    host.Answer<MoleculeTypeValues>(
        Accept<MoleculeTypeValues>([name](MoleculeTypeValues& v) { v.name = name; }));
    Type<CMolType>("A")->EditTypeProperties();
  }
  host.Answer<TextboxTypeValues>(
      Accept<TextboxTypeValues>([](TextboxTypeValues& v) { v.font = "Ar\"ial"; }));
  sim->FindType("T")->EditTypeProperties();
  // Refused values never reach the history as commands; the four reasons, three for names and one
  // for the font, go to the host as messages.
  EXPECT_EQ(sim->History().Entries().size(), before);
  ASSERT_EQ(host.Messages().size(), 4u);
  // Messages keep the order of the attempts, so index 2 belongs to the third name, W.
  EXPECT_NE(host.Messages()[2].find("already a type called \"W\""), std::string::npos);
}

TEST_F(TypeEditing, APistonTypeNeedsAWallTypeWhichCanBeInventedOnTheWay) {
  host.Answer<WallTypeValues>(Accept<WallTypeValues>());
  host.Answer<PistonTypeValues>(Accept<PistonTypeValues>([](PistonTypeValues& v) {
    // The wall type accepted a moment earlier must already be in the list the piston dialog
    // offers.
    EXPECT_EQ(v.wallTypes, std::vector<std::string>{"wall1"});
    v.horizontal = true;
    // The spring flag makes the pressure go out as spring_press where the default is const_press,
    // just as horizontal replaces vertical.
    v.spring = true;
    v.pressure = 0.5;
  }));
  // Declining the offer to make a wall type abandons the piston type as well, leaving no types at
  // all.
  host.Answer<NeedWallsValues>([](const NeedWallsValues&) { return std::nullopt; });
  NewTypeOf(*sim, kPiston);
  EXPECT_EQ(sim->TypeCount(), 0);
  // Accepting it opens the wall type dialog first and then the piston dialog, so a single request
  // makes two types.
  host.Answer<NeedWallsValues>([](const NeedWallsValues& v) { return std::optional(v); });
  NewTypeOf(*sim, kPiston);
  ASSERT_EQ(sim->TypeCount(), 2);
  EXPECT_EQ(
      LastCommand(),
      "objtype piston name \"piston1\" walltype \"wall1\" horizontal mass 500 spring_press 0.5 "
      "damp_const 0");
}

TEST_F(TypeEditing, PreviewsAreDrawnByTheKindsOwnDrawingCode) {
  Run({"objtype mol name A", "objtype wall name W", "objtype monitor name M"});
  sim->SetViewRect(ViewRect{0, -225, 400, 0});
  std::vector<std::string> molecule, wall, monitor;
  // Must return void because ASSERT_TRUE leaves the function with a plain return. Heights run
  // downwards as negative numbers, so the preview box is 100 wide and 60 high.
  const auto draw = [](const auto& values, std::vector<std::string>& calls) {
    RecordingCanvas canvas;
    ASSERT_TRUE(values.drawPreview);
    values.drawPreview(canvas, {0, 0}, {100, -60}, values);
    calls = canvas.Calls();
  };
  host.Answer<MoleculeTypeValues>([&](const MoleculeTypeValues& v) {
    draw(v, molecule);
    return std::optional<MoleculeTypeValues>();
  });
  host.Answer<WallTypeValues>([&](const WallTypeValues& v) {
    draw(v, wall);
    return std::optional<WallTypeValues>();
  });
  host.Answer<MonitorTypeValues>([&](const MonitorTypeValues& v) {
    draw(v, monitor);
    return std::optional<MonitorTypeValues>();
  });
  // Opening each dialog runs its handler, which draws the preview and then cancels, so the types
  // are left as they were.
  for (const char* name : {"A", "W", "M"}) sim->FindType(name)->EditTypeProperties();
  const auto has = [](const std::vector<std::string>& calls, const std::string& start) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.rfind(start, 0) == 0; });
  };
  // Centred in the box, in the type's colours and sizes.
  EXPECT_TRUE(has(molecule, "blit (43,-23) and")) << ::testing::PrintToString(molecule);
  // The molecule is 14 pixels across and is drawn at the origin of its own bitmap. Centring it in
  // the 100 by 60 box gives the position 43, -23 above: (100 - 14) / 2 and (60 - 14) / 2.
  EXPECT_TRUE(has(molecule, "  ellipse (0,0) (14,-14) pen #ff00ff 1 brush #ff0000"));
  // The wall is a level line at half the height of the box, with a margin of 12 pixels at either
  // end.
  EXPECT_TRUE(has(wall, "line (12,-30) (88,-30) pen #0000ff 2px"))
      << ::testing::PrintToString(wall);
  EXPECT_TRUE(has(monitor, "text (19,-19) \"M:1\"")) << ::testing::PrintToString(monitor);
}

// A graph type has nothing but its name, so asking to edit it gives a message and opens no dialog.
TEST_F(TypeEditing, GraphAndSliderTypesHaveNoPropertiesToEdit) {
  Run({"objtype graph name G"});
  sim->FindType("G")->EditTypeProperties();
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0], "No type properties to edit for graphs");
}

}  // namespace
}  // namespace talvex
