// A graph draws into its own image, kept between repaints: new points only add
// their markers; the axes are recomputed only when a point leaves them, the
// points are cleared, or the graph moved or was rescaled.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/graph.h"
#include "platform/canvas.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr Color kBlack{0, 0, 0};
// The image is combined with the view by AND, so whatever is left white lets the scene show
// through.
constexpr Color kWhite{255, 255, 255};

// Rounds towards zero, 2.9 to 2 and -2.9 to -2. The value must fit in 32 bits, as the cast is
// undefined beyond that.
int32_t Trunc(double value) { return static_cast<int32_t>(value); }

// The save button's picture: a floppy disk.
void DrawSavePicture(Canvas& canvas, LogicalPoint topLeft, LogicalPoint bottomRight) {
  // Logical y grows upwards, so the top is the larger value and h comes out positive; going down
  // the picture means subtracting.
  const int32_t w = bottomRight.x - topLeft.x, h = topLeft.y - bottomRight.y;
  const Pen pen{kBlack, 1, true};
  canvas.Rect(topLeft, bottomRight, pen, Brush::Solid(Color{192, 192, 192}));
  const LogicalPoint disk{topLeft.x + w / 5, topLeft.y - h / 6};
  const LogicalPoint diskEnd{bottomRight.x - w / 5, bottomRight.y + h / 6};
  canvas.Rect(disk, diskEnd, pen, Brush::Solid(Color{40, 60, 140}));
  canvas.Rect({disk.x + w / 8, disk.y}, {diskEnd.x - w / 8, disk.y - h / 4}, pen,
              Brush::Solid(kWhite));
  canvas.Rect({disk.x + w / 6, diskEnd.y + h / 4}, {diskEnd.x - w / 6, diskEnd.y}, pen,
              Brush::Solid(Color{200, 200, 200}));
}

// The clear button's picture: an eraser's burst.
void DrawClearPicture(Canvas& canvas, LogicalPoint topLeft, LogicalPoint bottomRight) {
  const int32_t w = bottomRight.x - topLeft.x, h = topLeft.y - bottomRight.y;
  canvas.Rect(topLeft, bottomRight, Pen{kBlack, 1, true}, Brush::Solid(Color{192, 192, 192}));
  const LogicalPoint centre{topLeft.x + w / 2, topLeft.y - h / 2};
  const Pen ray{Color{200, 0, 0}, 1, true};
  // Eight rays, 45 degrees apart, run from 1/8 to 0.38 of the button's size from the centre. As
  // the border is at 0.5, they stay inside it.
  for (int k = 0; k < 8; ++k) {
    const double angle = k * M_PI / 4;
    canvas.Line(
        {centre.x + Trunc(std::cos(angle) * w / 8), centre.y + Trunc(std::sin(angle) * h / 8)},
        {centre.x + Trunc(std::cos(angle) * w * 0.38),
         centre.y + Trunc(std::sin(angle) * h * 0.38)},
        ray);
  }
}

}  // namespace

void CGraph::DrawMarker(Canvas& canvas, LogicalPoint centre, GraphStyle style, int size,
                        bool filled, Color colour) {
  // Integer division: sizes 10 and 11 both give 5, and size 1 gives 0.
  const int32_t half = size / 2, x = centre.x, y = centre.y;
  const Pen pen{colour, 1};
  const Brush brush = Brush::Solid(filled ? colour : kWhite);
  switch (style) {
    case GraphStyle::Circle:
      canvas.Ellipse({x - half, y + half}, {x + half, y - half}, pen, brush);
      return;
    case GraphStyle::Criss:
      // The extra unit at the far end gives the line a length even at size 1, where half is 0. An
      // open marker like this has no inside, so filled has no effect on it.
      canvas.Line({x - half, y + half}, {x + half + 1, y - half - 1}, pen);
      canvas.Line({x - half, y - half}, {x + half + 1, y + half + 1}, pen);
      return;
    case GraphStyle::Cross:
      canvas.Line({x, y - half}, {x, y + half + 1}, pen);
      canvas.Line({x - half, y}, {x + half + 1, y}, pen);
      return;
    case GraphStyle::Square:
      canvas.Rect({x - half, y + half}, {x + half, y - half}, pen, brush);
      return;
    case GraphStyle::Triangle: {
      // The three corners lie about size / 2 from the centre, so the triangle is balanced on its
      // point. Size 20 at (100, 100) gives (91, 95), (108, 95) and (100, 110).
      const std::array<LogicalPoint, 3> corners{
          LogicalPoint{Trunc(x - 0.4330127 * size), Trunc(y - 0.25 * size)},
          LogicalPoint{Trunc(x + 0.4330127 * size), Trunc(y - 0.25 * size)},
          LogicalPoint{x, y + half}};
      canvas.Polygon(corners, pen, brush);
      return;
    }
  }
  // Reached only by a style value outside the enum, which is drawn as a plain criss.
  canvas.Line({x - half, y + half}, {x + half, y - half}, pen);
  canvas.Line({x - half, y - half}, {x + half, y + half}, pen);
}

void CGraphType::DrawObjects(Canvas& canvas) {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* graph = KindCast<CGraph>(object);
    // Must come before the Blit, as it brings both the image and plotPosition up to date.
    graph->UpdatePlot(canvas);
    if (graph->plot != nullptr) canvas.Blit(*graph->plot, graph->plotPosition, RasterMode::And);
  }
}

// The redraw step builds the frame, texts, axes and buttons but no markers; the loop at the end
// adds those. A repaint without new points therefore leaves the image as it is and costs only the
// Blit.
void CGraph::UpdatePlot(Canvas& target) {
  const ViewMapping& mapping = m_sim->Mapping();
  const auto redraw = [&] {
    // (Re)created at the graph's place and size, and the references bound again.
    plotPosition = mapping.ToView(xleft, ytop);
    const LogicalPoint corner = mapping.ToView(xright, ybottom);
    const int32_t W = corner.x - plotPosition.x + 1, H = plotPosition.y - corner.y + 1;
    xData.Unbind();
    yData.Unbind();
    xData.Bind(m_sim->Quantities());
    yData.Bind(m_sim->Quantities());
    // A very small graph still gets an image of at least one unit each way.
    plot = target.CreateImage({std::max(W, 1), std::max(H, 1)});
    Canvas& c = *plot;
    // The frame runs from 0 to w and from 0 down to 2 - H, which is -h; the layout below is
    // measured from these edges.
    const int32_t w = W - 2, h = H - 2;
    const int32_t a04w = Trunc(0.04 * w), a04h = Trunc(0.04 * h), a03w = Trunc(0.03 * w),
                  a03h = Trunc(0.03 * h), a02w = Trunc(0.02 * w), a02h = Trunc(0.02 * h),
                  a008w = Trunc(0.008 * w), a008h = Trunc(0.008 * h);
    // Label and tick text is 5% of the shorter side, but not below 4: 400 by 300 gives 15.
    const int fs = std::max(4, Trunc(std::min(0.05 * w, 0.05 * h)));
    c.FillRect({0, 0}, {W, -H}, Brush::Solid(kWhite));
    const Pen black{kBlack, 1};
    const std::array<LogicalPoint, 5> frame{LogicalPoint{0, 0}, LogicalPoint{w, 0},
                                            LogicalPoint{w, 2 - H}, LogicalPoint{0, 2 - H},
                                            LogicalPoint{0, 0}};
    c.Polyline(frame, black);

    // The two buttons, 23 x 21 device pixels, in the top right corner.
    const int32_t bw = c.PixelsToLogical(23), bh = -c.PixelsToLogical(21);
    // bh is negative, so bh - 2 is the lower edge of both buttons. The clear button is placed from
    // the save button, one unit to its left.
    const LogicalPoint saveTopLeft{w - 2 - bw, -2}, saveBottomRight{w - 2, bh - 2};
    const LogicalPoint clearTopLeft{saveTopLeft.x - 1 - bw, -2},
        clearBottomRight{saveTopLeft.x - 1, bh - 2};

    // Becomes the height, zero or negative, at which the space for the plot begins: below the
    // title, or a small margin down when there is none.
    int32_t top = 0;
    if (!title.empty()) {
      // Centred on the graph, or as far left as keeps it clear of the
      // buttons, in a smaller font when even that is too narrow.
      const int32_t room = clearTopLeft.x - 2 * a02w;
      Font font{"Arial", std::max(4, Trunc(0.07 * h)), 700, 0};
      LogicalSize extent = c.TextExtent(title, font);
      // Height 4 ends the search even if the title is still too wide; it then starts at the left
      // margin, and the buttons, drawn later, cover what reaches them.
      while (extent.width > room && font.height > 4) {
        --font.height;
        extent = c.TextExtent(title, font);
      }
      // With w = 400, a02w = 8 and the clear button at 351, room is 335. A title 100 wide is
      // centred at 150; one 320 wide would start at 40 but is moved to 23, so that it ends at 343,
      // 8 short of the button.
      const int32_t x =
          std::max(a02w, std::min(w / 2 - extent.width / 2, room + a02w - extent.width));
      c.Text({x, -a02h}, title, font, kBlack);
      top = -(extent.height + a03h + a02h);
    } else {
      top = a04h > 21 ? -a04h : -21;
    }
    const Font labelFont{"Arial", fs, 700, 0};
    int32_t left = a04w;
    LogicalSize yLabelExtent{};
    if (!yLabel.empty()) {
      yLabelExtent = c.TextExtent(yLabel, labelFont);
      // The label is turned on its side, so its text height is the width it takes up.
      left = yLabelExtent.height + 2 * a02w;
    }
    int32_t baseline = (2 - H) + a04h;
    if (!xLabel.empty()) {
      const LogicalSize extent = c.TextExtent(xLabel, labelFont);
      c.Text({(left + w - a02w) / 2 - extent.width / 2, (2 - H) + a02h + extent.height}, xLabel,
             labelFont, kBlack);
      baseline = (2 - H) + extent.height + 2 * a02h;
    }

    double xlo = 0, xhi = 1, ylo = 0, yhi = 1;
    if (!points.empty()) {
      // Starting from the first point rather than 0 keeps values far from zero from being
      // stretched down to it; whether zero is included is left to ComputeAxis. Without points the
      // axes cover 0 to 1.
      xlo = xhi = points.front().x;
      ylo = yhi = points.front().y;
      for (const Point& p : points) {
        xlo = std::min(xlo, p.x), xhi = std::max(xhi, p.x);
        ylo = std::min(ylo, p.y), yhi = std::max(yhi, p.y);
      }
    }
    const Font tickFont{"Arial", fs, 400, 0};
    const LogicalSize digits = c.TextExtent("0123456789", tickFont);
    const int32_t cw = digits.width / 10, th = digits.height;
    // The order matters: the y axis needs the height left above the x labels, plotLeft needs the
    // width of the longest y label, and only then is the length of the x axis known.
    plotBottom = baseline + th + a03w + a008h;
    yAxis = ComputeAxis(ylo, yhi, top - plotBottom, th, cw, false);
    plotLeft = left + digits.width * static_cast<int32_t>(yAxis.LongestLabel()) / 10 + a03w + a008w;
    plotTop = top - th / 2;
    xAxis = ComputeAxis(xlo, xhi, w - plotLeft - a04w, th, cw, true);
    const size_t lastLength = xAxis.labels.empty() ? 0 : xAxis.labels.back().size();
    // The last x label is centred on its tick, so half its width is kept free: digits holds ten
    // characters, hence the 20. If it is 80 wide, a label of 3 characters reserves 12.
    plotRight = w - digits.width * static_cast<int32_t>(lastLength) / 20 - a04w;

    if (!yLabel.empty()) {
      // Reads upwards along the left edge: it starts at its lower end, placed
      // so that it is centred on the plot's height (and never below the frame).
      Font rotated = labelFont;
      rotated.escapement = 900;
      const int32_t start =
          std::max((plotTop + plotBottom) / 2 - yLabelExtent.width / 2, (2 - H) + a02h);
      c.Text({a02w, start}, yLabel, rotated, kBlack);
    }

    const size_t ny = yAxis.labels.size();
    for (size_t i = 0; i < ny; ++i) {
      // Labels stand at equal steps from min to max, so even spacing puts them where the marker
      // loop puts the same values.
      const double f = ny > 1 ? static_cast<double>(i) / static_cast<double>(ny - 1) : 0;
      const int32_t yi = plotBottom + Trunc(f * (plotTop - plotBottom));
      const LogicalSize extent = c.TextExtent(yAxis.labels[i], tickFont);
      c.Text({plotLeft - a03w - a008w - extent.width, yi - th / 2 + extent.height}, yAxis.labels[i],
             tickFont, kBlack);
      // One line serves as tick and grid line: it begins left of the plot, beside the label, and
      // crosses to the right edge.
      c.Line({plotLeft - a03w - 1, yi}, {plotRight, yi}, black);
    }
    const size_t nx = xAxis.labels.size();
    for (size_t i = 0; i < nx; ++i) {
      const double f = nx > 1 ? static_cast<double>(i) / static_cast<double>(nx - 1) : 0;
      const int32_t xi = plotLeft + Trunc((plotRight - plotLeft) * f);
      const LogicalSize extent = c.TextExtent(xAxis.labels[i], tickFont);
      c.Text({xi - extent.width / 2, baseline + extent.height}, xAxis.labels[i], tickFont, kBlack);
      c.Line({xi, plotTop}, {xi, plotBottom - a03w}, black);
    }

    DrawSavePicture(c, saveTopLeft, saveBottomRight);
    DrawClearPicture(c, clearTopLeft, clearBottomRight);
    const auto shifted = [&](LogicalPoint p) {
      return LogicalPoint{p.x + plotPosition.x, p.y + plotPosition.y};
    };
    // The button corners are relative to the image, but clicks land in the view, so they are
    // shifted by the image's place there.
    saveButton.SetRect(target, shifted(saveTopLeft), shifted(saveBottomRight));
    clearButton.SetRect(target, shifted(clearTopLeft), shifted(clearBottomRight));
    plotValid = true;
    // The new image holds no markers, so drawing has to start again from the first point.
    lastDrawn = -1;
  };

  bool redrawn = !plotValid || plot == nullptr;
  if (redrawn) redraw();
  const Color colour{red, green, blue};
  // Points are only appended while the image stays valid, so those after lastDrawn are the ones
  // still to be drawn.
  size_t k = lastDrawn < 0 ? 0 : static_cast<size_t>(lastDrawn) + 1;
  while (k < points.size()) {
    const double fx = (points[k].x - xAxis.min) / (xAxis.max - xAxis.min);
    const double fy = (points[k].y - yAxis.min) / (yAxis.max - yAxis.min);
    const bool inside = fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1;
    // A first point at (0.5, 0.5) would fit the empty graph's 0 to 1 axes, so firstPoint forces
    // axes of its own. Since redrawn stays true from then on, a point outside cannot start another
    // redraw in this call, and the loop ends.
    if ((!inside && !redrawn) || firstPoint) {
      // The point left the axes (or is the first): new axes, all points again.
      firstPoint = false;
      redrawn = true;
      redraw();
      k = 0;
      continue;
    }
    // Axes that cannot hold a point (beyond the range of numbers) leave it out
    // rather than redrawing for ever.
    if (inside) {
      DrawMarker(*plot,
                 {plotLeft + Trunc(fx * (plotRight - plotLeft)),
                  plotBottom + Trunc(fy * (plotTop - plotBottom))},
                 style, size, filled != 0, colour);
    }
    ++k;
  }
  // With no points this is -1 again, and the next call starts at index 0.
  lastDrawn = static_cast<int>(points.size()) - 1;
}

int CGraph::TrackerClickHook(HotSpot& spot, int, int, int) {
  if (spot.Code() == clearButton.Code()) {
    // Clearing changes the graph, so it goes through a command line that names it by type and id;
    // saving only reads the points and is called directly.
    m_sim->RunCommand(Format("clear_graph \"%s\" %ld", Type()->Name().c_str(), Id()));
    return 2;
  }
  if (spot.Code() == saveButton.Code()) {
    ExportData();
    return 1;
  }
  return 3;
}

}  // namespace talvex
