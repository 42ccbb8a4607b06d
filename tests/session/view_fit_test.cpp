// Fitting the world's view into the room a page or a window gives it.
#include "session/view_fit.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

TEST(ViewFit, TheWorldKeepsItsShapeAndIsEnlargedOnlyWhereTooSmallToRead) {
  struct Case {
    double roomWidth, roomHeight, aspect, zoom;
    int width, height;
  };
  const Case cases[] = {
      {1200, 900, 4.0 / 3, 0, 1200, 900},   // a laptop: fits as it is
      {1200, 600, 2, 0, 1200, 600},         // a wide world in a wide room
      {1200, 300, 2, 0, 640, 320},          // too short: width follows the height, then read
      {375, 600, 4.0 / 3, 0, 640, 480},     // a phone: enlarged to be read; the room scrolls
      {200, 600, 4.0 / 3, 0, 600, 450},     // never more than three times
      {600, 600, 1, 0, 640, 640},           // a little small: just enough to read
      {1200, 900, 4.0 / 3, 2, 2400, 1800},  // zoomed in
      {0, 0, 4.0 / 3, 0, 3, 2},             // no room yet: never nothing
  };
  for (const Case& c : cases) {
    const ViewFit fit = FitView(c.roomWidth, c.roomHeight, c.aspect, c.zoom);
    EXPECT_EQ(fit.width, c.width) << c.roomWidth << "x" << c.roomHeight;
    EXPECT_EQ(fit.height, c.height) << c.roomWidth << "x" << c.roomHeight;
  }
}

TEST(ViewFit, ZoomStepsFromWhatIsShownAndStaysWithinItsLimits) {
  // A phone shows the world enlarged to 640 px: zooming in goes on from there.
  EXPECT_NEAR(ChangeZoom(0, 1.25, 375, 600, 4.0 / 3), 640.0 / 375 * 1.25, 1e-12);
  EXPECT_DOUBLE_EQ(ChangeZoom(3.75, 1.25, 375, 600, 4.0 / 3), kMostZoomed);
  EXPECT_DOUBLE_EQ(ChangeZoom(1.2, 0.5, 1200, 900, 4.0 / 3), 1);
  EXPECT_DOUBLE_EQ(ChangeZoom(2.5, 0, 1200, 900, 4.0 / 3), 1);  // back to the fitted size
}

}  // namespace
}  // namespace talvex
