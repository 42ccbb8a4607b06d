// What each kind shows while it is being drawn with the mouse: the cross at
// the mouse, the shape from the button-down point, and for a textbox its text.
// The view is white, so every stroke must show on white: an XOR stroke in
// black and a copied stroke in white would both be invisible.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/view_mouse.h"
#include "objects/textbox_values.h"
#include "platform/recording_canvas.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace talvex {
namespace {

struct FeedbackCase {
  const char* name;
  const char* typeLine;
  const char* shape;  // the recorded call that draws the dragged shape or the text
};

class CreateFeedback : public testing::TestWorld,
                       public ::testing::WithParamInterface<FeedbackCase> {
 protected:
  CreateFeedback() {
    sim->SetViewRect(ViewRect{0, -300, 400, 0});  // 100 logical units per nm
    Run({"grid_on 0", "objtype wall name W"});
  }
  MouseInput At(double x, double y) const {
    const LogicalPoint p = view.ToDevice(sim->Mapping().ToView(x, y));
    return {p.x, p.y, false, false};
  }
  std::vector<std::string> Feedback() {
    RecordingCanvas canvas;
    sim->Creation().type->DrawCreateFeedback(canvas);
    return canvas.Calls();
  }

  RecordingCanvas view;
  ViewMouse mouse{*sim};
};

// The colour of a recorded stroke ("pen #rrggbb ..." or a text's colour) and
// whether it is drawn in XOR mode.
bool ShowsOnWhite(const std::string& call) {
  const bool text = call.rfind("text", 0) == 0;
  const size_t at = call.find(text ? " #" : "pen #");
  if (at == std::string::npos) return true;  // no stroke
  const std::string colour = call.substr(call.find('#', at), 7);
  const bool xorMode = call.size() >= 4 && call.compare(call.size() - 4, 4, " xor") == 0;
  return xorMode ? colour != "#000000" : colour != "#ffffff";
}

size_t CountStarting(const std::vector<std::string>& calls, const std::string& prefix) {
  size_t count = 0;
  for (const std::string& call : calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

TEST_P(CreateFeedback, CrossAndShapeShowOnWhiteWhileDragging) {
  host.Answer<TextboxTextValues>([](const TextboxTextValues& v) {
    TextboxTextValues typed = v;
    typed.text = "pending words";
    return std::optional(typed);
  });
  ASSERT_EQ(Run(GetParam().typeLine), kOk);
  ASSERT_TRUE(sim->ChooseCreateType(sim->TypeCount() - 1));

  mouse.Move(view, At(1, 1));
  const std::vector<std::string> armed = Feedback();
  EXPECT_EQ(CountStarting(armed, "line"), 2u) << "the cross";

  mouse.Press(view, At(1, 1));
  mouse.Move(view, At(1.5, 1.4));
  mouse.Move(view, At(2, 1.8));
  const std::vector<std::string> dragging = Feedback();
  ASSERT_FALSE(dragging.empty());
  for (const std::string& call : dragging) EXPECT_TRUE(ShowsOnWhite(call)) << call;
  // The cross is centred on the mouse, 20 pixels each way.
  const LogicalPoint mouseAt = sim->Mapping().ToView(2, 1.8);
  char cross[96];
  std::snprintf(cross, sizeof cross, "line (%d,%d) (%d,%d)", mouseAt.x - 10, mouseAt.y,
                mouseAt.x + 10, mouseAt.y);
  EXPECT_EQ(CountStarting(dragging, cross), 1u) << cross;
  const LogicalPoint downAt = sim->Mapping().ToView(1, 1);
  const std::string shape = GetParam().shape;
  char expected[128];
  if (shape == "text") {
    std::snprintf(expected, sizeof expected, "text (%d,%d) \"pending words\"", mouseAt.x + 1,
                  mouseAt.y - 1);
  } else {
    std::snprintf(expected, sizeof expected, "%s (%d,%d) (%d,%d)", shape.c_str(), downAt.x,
                  downAt.y, mouseAt.x, mouseAt.y);
  }
  EXPECT_EQ(CountStarting(dragging, expected), 1u) << expected;
}

INSTANTIATE_TEST_SUITE_P(EveryDrawnKind, CreateFeedback,
                         ::testing::Values(
                             // A wall is the line from the button-down point to the mouse.
                             FeedbackCase{"Wall", "objtype wall name T", "line"},
                             FeedbackCase{"Monitor", "objtype monitor name T", "rect"},
                             FeedbackCase{"Graph", "objtype graph name T", "rect"},
                             FeedbackCase{"Slider", "objtype slider name T", "rect"},
                             FeedbackCase{"Piston", "objtype piston name T walltype W", "rect"},
                             // The pending text follows the mouse.
                             FeedbackCase{"Textbox", "objtype textbox name T", "text"}),
                         testing::CaseName());

}  // namespace
}  // namespace talvex
