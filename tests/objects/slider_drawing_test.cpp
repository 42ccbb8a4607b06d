// A slider's knob and value box, driven as the view drives them.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world_view.h"
#include "objects/slider.h"
#include "platform/recording_canvas.h"
#include "script/text_format.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class SliderDrag : public testing::TestWorld {
 protected:
  SliderDrag() {
    sim->SetViewRect(ViewRect{0, -225, 400, 0});
    Run({"objtype slider name S",
         "slider S xleft 0.5 xright 3 ytop 2 ybottom 1.5 title \"Gravity\" data \"sim:gravity\" "
         "scalemin -100 scalemax 100"});
    slider = Object<CSlider>("S", 1);
    Draw();
  }
  void Draw() {
    RecordingCanvas canvas;
    DrawWorld(*sim, canvas);
  }
  // Presses on the knob, moves by dx device pixels (drawing in between, as
  // the view repaints) and releases there.
  void Drag(int dx) {
    const HotSpot& knob = slider->knob;
    const int x = (knob.left + knob.right) / 2, y = (knob.top + knob.bottom) / 2;
    ASSERT_EQ(slider->TrackerClickHook(slider->knob, 0, x, y), 2);
    slider->TrackerMoveHook(slider->knob, 0, x + dx, y);
    Draw();
    slider->TrackerEndHook(slider->knob, 0, x + dx, y);
  }
  CSlider* slider = nullptr;
};

TEST_F(SliderDrag, DraggedToEitherEndItSetsTheScaleEnds) {
  NewEntries();
  Drag(10000);
  EXPECT_EQ(NewEntries(), std::vector<std::string>{"set \"sim:gravity\" 100"});
  EXPECT_EQ(sim->Params().gravity, 100);
  Draw();
  Drag(-10000);
  EXPECT_EQ(NewEntries(), std::vector<std::string>{"set \"sim:gravity\" -100"});
  EXPECT_EQ(sim->Params().gravity, -100);
  EXPECT_FALSE(slider->dragging);
}

// A value between the ends is set and shown with the figures the scale
// needs: whole numbers on -100 to 100.
TEST_F(SliderDrag, AValueBetweenIsRoundedToTheFiguresOfItsScale) {
  Drag((slider->knobMaxLeft - slider->knobMinLeft) / 3);
  const double g = sim->Params().gravity;
  EXPECT_GT(g, -100);
  EXPECT_LT(g, 100);
  EXPECT_EQ(g, std::round(g));
  Draw();
  EXPECT_EQ(slider->displayText.rfind(Format("%.0f ", g), 0), 0u) << slider->displayText;
}

TEST_F(SliderDrag, TheValueBoxShowsAsManyFiguresAsTheScaleNeeds) {
  struct Case {
    double low, high, value;
    const char* shown;
  };
  const Case cases[] = {
      {0.05, 0.2, 0.1786, "0.179"}, {100, 1000, 523.4, "523"},     {0, 10, 5.234, "5.2"},
      {-100, 100, 12.6, "13"},      {0, 1e-4, 5.5e-5, "0.000055"},
  };
  for (const Case& c : cases) {
    Run(Format("change slider S id 1 scalemin %g scalemax %g", c.low, c.high));
    EXPECT_EQ(slider->ValueText(c.value).substr(0, slider->ValueText(c.value).find(' ')), c.shown)
        << c.low << " to " << c.high;
  }
}

TEST_F(SliderDrag, TheValueBoxAsksWithinTheScaleAndSets) {
  std::vector<SliderValueValues> asked;
  std::optional<double> typed = 12.5;
  host.Answer<SliderValueValues>([&](const SliderValueValues& request) {
    asked.push_back(request);
    std::optional<SliderValueValues> answer;
    if (typed) {
      answer = request;
      answer->current = *typed;
    }
    typed.reset();  // the next time the person cancels
    return answer;
  });
  EXPECT_EQ(slider->TrackerClickHook(slider->valueBox, 0, 0, 0), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].minimum, -100);
  EXPECT_EQ(asked[0].maximum, 100);
  EXPECT_EQ(asked[0].units, "m/s/ns");
  EXPECT_EQ(sim->Params().gravity, 12.5);
  // Cancel sets nothing.
  NewEntries();
  slider->TrackerClickHook(slider->valueBox, 0, 0, 0);
  EXPECT_TRUE(NewEntries().empty());
}

TEST_F(SliderDrag, TheValueBoxAndTheKnobAskForTheirCursors) {
  EXPECT_TRUE(slider->TrackerCursorHook(slider->valueBox, 1));
  EXPECT_TRUE(slider->TrackerCursorHook(slider->knob, 1));
  // The value box lies right of the scale, the knob on it.
  EXPECT_GT(slider->valueBox.left, slider->knob.right);
  EXPECT_GT(slider->knob.right, slider->knob.left);
}

TEST_F(SliderDrag, WithoutItsQuantityItIgnoresClicks) {
  Run("change slider S id 1 xleft 0.5 xright 3 ytop 2 ybottom 1.5 data \"nothing:here\"");
  Draw();
  EXPECT_EQ(slider->displayText, "<not found>");
  EXPECT_EQ(slider->TrackerClickHook(slider->knob, 0, 0, 0), 3);
}

}  // namespace
}  // namespace talvex
