// Every form: its fields take their limits from their keywords' rows, show
// them with enough decimals, have names for the page and the tests, and edit
// the members they are bound to; and the rules between fields hold.
#include "session/forms.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/world_forms.h"
#include "objects/object_forms.h"
#include "objects/type_forms.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

// Notes and previews only show something, so they may go unnamed; a field of another kind must
// carry a name that is unique within its form.
bool TakesInput(FieldWidget widget) {
  return widget != FieldWidget::Note && widget != FieldWidget::Preview;
}

// The field of form named name; the test fails when there is none.
size_t Named(const FormModel& form, std::string_view name) {
  // The search is linear and the first match wins, which is enough because the test below requires
  // the names of input fields to be unique.
  for (size_t k = 0; k < form.FieldCount(); ++k) {
    if (form.Field(k).name == name) return k;
  }
  // ADD_FAILURE marks the test failed but doesn't stop it, so a value still has to be returned.
  // Index 0 lets the caller run on, and later failures in the same test may merely follow from
  // this one.
  ADD_FAILURE() << "no field " << name << " in " << form.Title();
  return 0;
}

TEST(Forms, EveryFieldTakesItsLimitsFromItsKeywordsRowAndHasAName) {
  const auto requests = EveryFormRequest();
  ASSERT_GE(requests.size(), 13u);
  for (const auto& request : requests) {
    const std::unique_ptr<FormModel> form = FormFor(*request);
    ASSERT_NE(form, nullptr);
    SCOPED_TRACE(form->Title());
    EXPECT_FALSE(form->Title().empty());
    EXPECT_FALSE(form->HelpTopic().empty());
    // The set holds views, not copies, so the form that supplied the names has to outlive it. Both
    // are made anew for each request, so equal names in two different forms don't clash.
    std::set<std::string_view> names;
    for (size_t k = 0; k < form->FieldCount(); ++k) {
      const FieldInfo& info = form->Field(k);
      SCOPED_TRACE(std::string(info.label) + " " + std::string(info.name));
      if (TakesInput(info.widget)) {
        EXPECT_FALSE(info.name.empty()) << "a field the page and the tests cannot find";
        EXPECT_TRUE(names.insert(info.name).second) << "two fields of one name";
      }
      // Only numeric fields have limits and decimals to compare with a row; the checks on names
      // above cover the other widgets too.
      if (info.widget != FieldWidget::Number && info.widget != FieldWidget::Whole) continue;
      const FieldLimits limits = form->Limits(k);
      EXPECT_LE(limits.min, limits.max);  // limits from the values may be empty by default
      const std::optional<KeywordId> keyword = form->Keyword(k);
      if (!keyword) continue;  // a field of the form's own (a width, a fraction)
      const ParamDesc* row = FindDesc(form->Table(), *keyword);
      ASSERT_NE(row, nullptr);
      // Limits that follow another field are still some row's of the table.
      if (limits.min != row->min || limits.max != row->max) {
        // Limits may come from a different row than the field's own keyword, as when a choice
        // elsewhere in the form switches what the number means. Both ends must then match one and
        // the same row; a minimum from one row and a maximum from another doesn't pass.
        bool someRow = false;
        for (const ParamDesc& other : form->Table()) {
          someRow |= other.min == limits.min && other.max == limits.max;
        }
        EXPECT_TRUE(someRow) << limits.min << ".." << limits.max;
        // The decimals check below uses the minimum of the field's own row, which isn't the limit
        // in force here.
        continue;
      }
      // The lowest value the command takes must show as itself, not as 0.
      const double scale = std::pow(10, info.widget == FieldWidget::Whole ? 0 : info.decimals);
      // Rounds the minimum as the field would display it and compares. A minimum of 0.001 with 2
      // decimals gives round(0.1) / 100 = 0 and fails; with 3 decimals it comes back as 0.001. The
      // tolerance is relative, so a minimum of 0 must match exactly, which it does.
      EXPECT_NEAR(std::round(row->min * scale) / scale, row->min, std::abs(row->min) * 1e-9)
          << info.decimals << " decimals";
    }
  }
}

TEST(Forms, EveryChoiceShowsTheEntryItWasSetTo) {
  for (const auto& request : EveryFormRequest()) {
    const std::unique_ptr<FormModel> form = FormFor(*request);
    SCOPED_TRACE(form->Title());
    for (size_t k = 0; k < form->FieldCount(); ++k) {
      const FieldWidget widget = form->Field(k).widget;
      if (widget != FieldWidget::Choice && widget != FieldWidget::Radio) continue;
      const auto count = static_cast<int>(form->Choices(k).size());
      // Counting down needs a signed index: an unsigned one would wrap at 0 and the loop would
      // never end. Entry 0 comes last, so a list with several entries must also find its way back
      // to the first.
      for (int choice = count - 1; choice >= 0; --choice) {
        form->SetChoice(k, choice);
        EXPECT_EQ(form->Choice(k), choice) << form->Field(k).name;
      }
    }
  }
}

TEST(Forms, AYesOrNoChoiceSetsItsMemberAsItsEntriesSay) {
  WallTypeValues wall;
  wall.systemTemperature = true;
  wall.thermal = false;
  // The form edits wall itself, not a copy, which is why the checks below can read the members
  // directly after a change made through the form.
  BoundForm<WallTypeValues> form(WallTypeForm(), wall);
  const size_t temperature = Named(form, "TemperatureChoice"), bounce = Named(form, "Bounce");
  EXPECT_EQ(form.Choices(temperature)[static_cast<size_t>(form.Choice(temperature))],
            "Use current system temperature");
  EXPECT_EQ(form.Choices(bounce)[static_cast<size_t>(form.Choice(bounce))], "Elastic");
  // Typing a special temperature chooses it.
  form.SetNumber(Named(form, "Temperature"), 450);
  // SetNumber on the temperature also clears the flag behind the choice, so the choice moves to
  // entry 1 without a SetChoice call.
  EXPECT_FALSE(wall.systemTemperature);
  EXPECT_EQ(form.Choice(temperature), 1);
}

TEST(Forms, AMoleculesSpeedAndDirectionFollowItsVelocityAndBack) {
  MoleculeValues molecule;
  molecule.vx = 300, molecule.vy = 400;
  BoundForm<MoleculeValues> form(MoleculeForm(), molecule);
  // The velocity (300, 400) has length 500 and an angle of atan(400 / 300), about 53.13 degrees.
  EXPECT_DOUBLE_EQ(form.Number(Named(form, "Speed")), 500);
  EXPECT_NEAR(form.Number(Named(form, "Direction")), 53.130102354155978, 1e-12);
  // Turning keeps the speed of 500, so the velocity becomes (0, 500). The cosine of 90 degrees
  // isn't exactly 0 in floating point, hence the small tolerance.
  form.SetNumber(Named(form, "Direction"), 90);
  EXPECT_NEAR(molecule.vx, 0, 1e-10);
  EXPECT_NEAR(molecule.vy, 500, 1e-10);
  form.SetNumber(Named(form, "Speed"), 1000);
  EXPECT_NEAR(molecule.vy, 1000, 1e-10);
  // Only vx changes; vy stays at 1000 from the step before. The velocity (-1000, 1000) points at
  // 135 degrees with length 1000 times the square root of 2.
  form.SetNumber(Named(form, "vx"), -1000);
  EXPECT_NEAR(molecule.direction, 135, 1e-10);
  EXPECT_NEAR(molecule.speed, 1000 * std::sqrt(2.0), 1e-9);
}

TEST(Forms, AMoleculesButtonsAskTheWorldAndTheVelocityFollows) {
  MoleculeValues molecule;
  molecule.systemTemperature = 300;
  molecule.randomDirection = [] { return 180.0; };
  // Records the temperature the form passes to thermalSpeed, so the test can tell the system
  // temperature from a typed one.
  double askedAt = 0;
  molecule.thermalSpeed = [&askedAt](double temperature) {
    askedAt = temperature;
    return 250.0;
  };
  BoundForm<MoleculeValues> form(MoleculeForm(), molecule);
  int shown = 0;
  form.Press(Named(form, "ThermalSpeed"), [&shown] { ++shown; });
  EXPECT_EQ(askedAt, 300);
  form.Press(Named(form, "RandomDirection"), [&shown] { ++shown; });
  // Each press ran its callback once, because these two buttons have their answer at once. Compare
  // the grid settings button below, whose callback waits for a nested dialog.
  EXPECT_EQ(shown, 2);
  // Speed 250 from the first button and direction 180 from the second combine to the velocity
  // (-250, 0).
  EXPECT_NEAR(molecule.vx, -250, 1e-10);
  EXPECT_NEAR(molecule.vy, 0, 1e-10);
  // Typing a temperature drops the system setting, so the next press asks at 1000 and no longer at
  // 300.
  form.SetNumber(Named(form, "ThermalTemperature"), 1000);
  EXPECT_FALSE(molecule.thermalAtSystem);
  form.Press(Named(form, "ThermalSpeed"), {});
  EXPECT_EQ(askedAt, 1000);
}

TEST(Forms, APistonKeepsItsSizeWhileAnEdgeIsTypedAndSnapsToTheGrid) {
  PistonValues piston;
  piston.left = -1, piston.right = 1, piston.top = 1, piston.bottom = 0.8;
  piston.vx = 5, piston.vy = 7;  // only the vertical speed belongs to a vertical piston
  BoundForm<PistonValues> form(PistonForm(), piston);
  // Binding the form is enough to clear the speed that doesn't apply; no field has been touched
  // yet.
  EXPECT_EQ(piston.vx, 0);
  EXPECT_EQ(piston.vy, 7);
  EXPECT_FALSE(form.Enabled(Named(form, "vx")));
  // The left edge moves from -1 to 0 and the width of 2 is kept, so the right edge goes to 2. The
  // top edge below works alike: the height of 0.2 puts the bottom at 1.8.
  form.SetNumber(Named(form, "Left"), 0);
  EXPECT_DOUBLE_EQ(piston.right, 2);
  form.SetNumber(Named(form, "Top"), 2);
  EXPECT_DOUBLE_EQ(piston.bottom, 1.8);
  // Typing a width holds the left edge at 0 and moves the right one.
  form.SetNumber(Named(form, "Width"), 0.5);
  EXPECT_DOUBLE_EQ(piston.right, 0.5);
  piston.gridSize = 0.25;
  piston.left = 0.1, piston.right = 0.6;
  // With a grid of 0.25, the left edge at 0.1 is nearest to 0, and the right edge at 0.6 is
  // nearest to 0.5.
  form.Press(Named(form, "Snap"), {});
  EXPECT_DOUBLE_EQ(piston.left, 0);
  EXPECT_DOUBLE_EQ(piston.right, 0.5);
  EXPECT_DOUBLE_EQ(piston.width, 0.5);
}

TEST(Forms, GridSettingsAnswersLaterAndTheNoteShowsTheNewGrid) {
  WallValues wall;
  std::function<void(bool, double)> answer;
  wall.gridSettings = [&answer](std::function<void(bool, double)> shown) {
    // Keeps the form's callback instead of calling it, which stands for a dialog that stays open
    // after Press has returned.
    answer = std::move(shown);
  };
  BoundForm<WallValues> form(WallForm(), wall);
  bool shown = false;
  form.Press(Named(form, "GridSettings"), [&shown] { shown = true; });
  EXPECT_FALSE(shown);  // the nested dialog is still open
  ASSERT_TRUE(answer);
  // Answering from outside hands the form the new grid and only then runs the callback given to
  // Press, so the note is already up to date when the page shows it again.
  answer(true, 0.5);
  EXPECT_TRUE(shown);
  EXPECT_EQ(form.Label(Named(form, "GridNote")),
            "The system grid is currently on and set to a size of 0.5 nm:");
}

TEST(Forms, APistonTypesPressureTakesTheLimitsOfItsDrive) {
  PistonTypeValues type;
  // A negative value is allowed for constant pressure, whose minimum is -1, but not for the
  // spring, whose minimum is 0. Switching the drive must therefore pull the stored value up to 0,
  // not just change the limits.
  type.pressure = -0.5;
  BoundForm<PistonTypeValues> form(PistonTypeForm(), type);
  const size_t pressure = Named(form, "Pressure");
  EXPECT_EQ(form.Limits(pressure).min, -1);
  EXPECT_EQ(form.Label(pressure), "Constant pressure (N/m):");
  form.SetChoice(Named(form, "Drive"), 1);
  EXPECT_TRUE(type.spring);
  EXPECT_EQ(form.Limits(pressure).min, 0);
  EXPECT_EQ(type.pressure, 0);  // a spring only pushes back
  EXPECT_EQ(form.Label(pressure), "Spring, force constant (N/m per nm):");
}

TEST(Forms, ABoundFormEditsItsMembersAndFollowsItsEnablingRule) {
  SystemPropertiesValues values;
  values.autoDeltatime = true;
  BoundForm<SystemPropertiesValues> form(SystemPropertiesForm(), values);
  const size_t timestep = Named(form, "Timestep");
  EXPECT_FALSE(form.Enabled(timestep));  // set by the world while automatic
  // Clearing the check box changes the member, and Enabled then gives a new answer for the
  // timestep without the form being rebuilt.
  form.SetChecked(Named(form, "AutoTimestep"), false);
  EXPECT_FALSE(values.autoDeltatime);
  EXPECT_TRUE(form.Enabled(timestep));
  form.SetNumber(Named(form, "Temperature"), 450);
  EXPECT_EQ(values.temperature, 450);
  EXPECT_EQ(form.Number(Named(form, "Temperature")), 450);
}

TEST(Forms, ATypeOfOnlyANameIsTitledByItsKind) {
  // The first value is the kind, which the title shows capitalised; the second is the name that
  // the text field edits.
  TypeNameValues values{"slider", "slider1"};
  BoundForm<TypeNameValues> form(TypeNameForm(), values);
  EXPECT_EQ(form.Title(), "Slider Type Properties");
  form.SetText(Named(form, "name"), "speed");
  EXPECT_EQ(values.name, "speed");
}

}  // namespace
}  // namespace talvex
