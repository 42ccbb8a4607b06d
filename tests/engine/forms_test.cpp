// Each form's fields take their limits from their keywords' rows, show them
// with enough decimals, and edit the members they are bound to.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/command_interpreter.h"
#include "engine/world_forms.h"
#include "interactions/lennard_jones_form.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

// One template serves every form because a field's member is a pointer into that form's Values
// struct. The variant alternative it holds is checked against the widget: double for Number, bool
// for Check.
template <class Values>
void ExpectLimitsOfRows(const Form<Values>& form) {
  SCOPED_TRACE(std::string(form.title));
  EXPECT_FALSE(form.helpTopic.empty());
  for (const FormField<Values>& field : form.fields) {
    SCOPED_TRACE(std::string(field.info.label));
    const bool number = field.info.widget == FieldWidget::Number;
    EXPECT_EQ(number, std::holds_alternative<double Values::*>(field.member));
    if (field.info.widget == FieldWidget::Check) {
      EXPECT_TRUE(std::holds_alternative<bool Values::*>(field.member));
    }
    // The remaining checks compare a numeric range, which only number fields have.
    if (!number) continue;
    // This must be an ASSERT, since the next line dereferences the optional keyword.
    ASSERT_TRUE(field.keyword.has_value()) << "a number field without its keyword's limits";
    const ParamDesc* row = FindDesc(form.table, *field.keyword);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(field.info.min, row->min);
    EXPECT_EQ(field.info.max, row->max);
    // The lowest value the command takes must show as itself, not as 0.
    const double shown = std::round(row->min * std::pow(10, field.info.decimals)) /
                         std::pow(10, field.info.decimals);
    // A minimum of 0.001 shown with 2 decimals rounds to 0 and fails, while 3 decimals give 0.001
    // back. The tolerance is relative, so a minimum of 0 must come back as exactly 0.
    EXPECT_NEAR(shown, row->min, std::abs(row->min) * 1e-9) << field.info.decimals << " decimals";
  }
}

TEST(Forms, EveryFieldTakesItsLimitsFromItsKeywordsRow) {
  ExpectLimitsOfRows(SystemPropertiesForm());
  ExpectLimitsOfRows(GridForm());
  ExpectLimitsOfRows(LennardJonesForm());
}

TEST(Forms, ABoundFormEditsItsMembersAndFollowsItsEnablingRule) {
  SystemPropertiesValues values;
  values.autoDeltatime = true;
  BoundForm<SystemPropertiesValues> form(SystemPropertiesForm(), values);
  // Fields are found by their labels, so the form's order may change without touching this test.
  size_t timestep = 0, automatic = 0, temperature = 0;
  for (size_t k = 0; k < form.FieldCount(); ++k) {
    const std::string_view label = form.Field(k).label;
    if (label == "Integration Timestep (ns):") timestep = k;
    if (label == "Use Automatic Timestep") automatic = k;
    if (label == "System Temperature (K):") temperature = k;
  }
  EXPECT_FALSE(form.Enabled(timestep));  // set by the world while automatic
  form.SetChecked(automatic, false);
  // The edit arrives in the struct itself, so values has to outlive the form bound to it.
  EXPECT_FALSE(values.autoDeltatime);
  EXPECT_TRUE(form.Enabled(timestep));
  form.SetNumber(temperature, 450);
  EXPECT_EQ(values.temperature, 450);
  EXPECT_EQ(form.Number(temperature), 450);
}

}  // namespace
}  // namespace talvex
