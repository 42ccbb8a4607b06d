// A slider drawn and dragged: title, value box, scale and knob; the knob and
// the value box are hot spots that end in "set" commands.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ask_then.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/slider.h"
#include "platform/canvas.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr Color kBlue{0, 0, 255};
constexpr Color kRed{255, 0, 0};

int32_t Trunc(double value) { return static_cast<int32_t>(value); }

// A font height that fits the text into width: shrunk by two thirds of the
// overflow at a time.
int FitHeight(Canvas& canvas, std::string_view text, Font font, double width) {
  // The extra 1 makes every pass shrink the font, so the loop ends. For width 60, a text 120 wide
  // and height 31, the factor is 2/3 and the next height is 19. A large overflow can jump below 3,
  // which is why the result is held at 1 or more.
  while (font.height > 3) {
    const double textWidth = canvas.TextExtent(text, font).width;
    if (textWidth <= width) break;
    font.height = Trunc((1 - (1 - width / textWidth) * 2 / 3) * font.height - 1);
  }
  return std::max(font.height, 1);
}

}  // namespace

// The order matters: UpdateBinding writes the text of the stored value, UpdateDrag replaces it
// with the dragged value, and Render draws what is left.
void CSliderType::DrawObjects(Canvas& canvas) {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* slider = KindCast<CSlider>(object);
    slider->UpdateBinding();
    slider->UpdateDrag();
    slider->Render(canvas);
  }
}

// Turns the knob's position in device pixels into a value. With the limits at 100 and 300, a left
// edge of 150 on a scale of 0 to 1 gives 0.25.
void CSlider::UpdateDrag() {
  if (!dragging) return;
  const int32_t width = knob.dragRight - knob.dragLeft;
  // std::clamp needs its bounds in order, hence the min and max. The result is written back to the
  // hot spot so that the knob stops at the end of the scale even if the mouse goes on.
  const int32_t left = std::clamp(knob.dragLeft, std::min(knobMinLeft, knobMaxLeft),
                                  std::max(knobMinLeft, knobMaxLeft));
  knob.dragLeft = left;
  knob.dragRight = left + width;
  double value = scaleMin;
  // The two ends yield scaleMin and scaleMax exactly, without rounding, so that both can be
  // reached. If the limits coincide the value stays at scaleMin and the division is skipped.
  if (knobMaxLeft != knobMinLeft && left == knobMaxLeft) {
    value = scaleMax;
  } else if (knobMaxLeft != knobMinLeft && left != knobMinLeft) {
    value = scaleMin + static_cast<double>(left - knobMinLeft) /
                           static_cast<double>(knobMaxLeft - knobMinLeft) * (scaleMax - scaleMin);
    value = RoundToScale(value);
  }
  if (value != dragValue) dragValue = value;
  if (data.Bound()) displayText = ValueText(dragValue);
}

// Draws into an image of its own, with the origin at the top left and y negative downwards, and
// then copies it to the target. Hot spots live in the target's coordinates, so a is added to
// theirs.
void CSlider::Render(Canvas& target) {
  const ViewMapping& mapping = m_sim->Mapping();
  // The stored edges are not sorted, so the top-left and bottom-right corners are picked out here.
  const LogicalPoint a = mapping.ToView(std::min(xleft, xright), std::max(ytop, ybottom));
  const LogicalPoint b = mapping.ToView(std::max(xleft, xright), std::min(ytop, ybottom));
  const int32_t W = std::max(b.x - a.x, 4), H = std::max(a.y - b.y, 4);
  std::unique_ptr<Canvas> image = target.CreateImage({W, H});
  Canvas& c = *image;
  c.FillRect({0, 0}, {W, -H}, Brush::Solid(kWhite));
  c.Rect({0, 0}, {W - 1, -(H - 1)}, Pen{kBlack, 1, true}, Brush::None());

  int32_t below = 2;  // the top of what lies below the title
  if (hasTitle) {
    Font font{"Arial", Trunc(0.4 * (H - 2)), 700, 0};
    // Leaves a tenth of the width free on either side of the title.
    font.height = FitHeight(c, title, font, W - 2 * 0.1 * W);
    const LogicalSize extent = c.TextExtent(title, font);
    c.Text({(W - extent.width) / 2, -2}, title, font, kBlack);
    below = extent.height + 4;
  }
  const int32_t areaTop = -below, areaBottom = -(H - 3);
  const int32_t middle = (areaTop + areaBottom) / 2;

  // The value box on the right.
  const int32_t boxRight = W - Trunc(0.03 * W), boxLeft = boxRight - Trunc(0.3 * W);
  Font valueFont{"Arial", std::max(4, Trunc(0.6 * (areaTop - areaBottom))), 400, 0};
  valueFont.height = FitHeight(c, displayText, valueFont, boxRight - boxLeft);
  const LogicalSize valueExtent = c.TextExtent(displayText, valueFont);
  c.Text({boxLeft, middle + valueExtent.height / 2}, displayText, valueFont,
         dragging ? kRed : kBlue);
  valueBox.SetRect(target, {a.x + boxLeft, a.y + areaTop}, {a.x + boxRight, a.y + areaBottom});

  // The scale: end marks, the line, and nine ticks.
  const int32_t scaleLeft = Trunc(0.05 * W), scaleRight = boxLeft - Trunc(0.05 * W);
  const int32_t length = std::max(scaleRight - scaleLeft, 1);
  const int32_t endHeight = std::max((areaTop - areaBottom) / 3, 2);
  const Pen black{kBlack, 1, true};
  c.Line({scaleLeft, middle + endHeight}, {scaleLeft, middle - endHeight}, black);
  c.Line({scaleRight, middle + endHeight}, {scaleRight, middle - endHeight}, black);
  c.Line({scaleLeft, middle}, {scaleRight, middle}, black);
  for (int k = 1; k < 10; ++k) {
    // Multiplying before dividing keeps the ticks even: for length 95 the ninth lies at 85, where
    // dividing first would give 81.
    const int32_t x = scaleLeft + length * k / 10;
    c.Line({x, middle + endHeight / 2}, {x, middle - endHeight / 2}, black);
  }

  // The knob at the shown value's place on the scale.
  const int32_t knobWidth = std::max(Trunc(0.1 * length), c.PixelsToLogical(2));
  const int32_t knobHalfHeight = std::max(endHeight, c.PixelsToLogical(3));
  // Equal ends divide by zero and give a result that is not finite, which puts the knob at the
  // start. A reversed scale works: from 10 to 0, the value 2.5 lies at 0.75.
  double fraction = (shownValue - scaleMin) / (scaleMax - scaleMin);
  if (!std::isfinite(fraction)) fraction = 0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  const int32_t knobLeft = scaleLeft + Trunc(fraction * length) - knobWidth / 2;
  c.Rect({knobLeft, middle + knobHalfHeight}, {knobLeft + knobWidth, middle - knobHalfHeight},
         Pen{kBlue, 2, true}, Brush::None());
  // The hot spot and its limits are refreshed only between drags. During one, the rectangle
  // belongs to the mouse, and resetting it would throw the knob back to the stored value.
  if (!dragging) {
    knob.SetRect(target, {a.x + knobLeft, a.y + middle + knobHalfHeight},
                 {a.x + knobLeft + knobWidth, a.y + middle - knobHalfHeight});
    // Converted to device pixels because UpdateDrag compares the limits with knob.dragLeft.
    knobMinLeft = target.ToDevice({a.x + scaleLeft - knobWidth / 2, 0}).x;
    knobMaxLeft = target.ToDevice({a.x + scaleLeft + length - knobWidth / 2, 0}).x;
  } else {
    // Where the mouse holds it.
    const LogicalPoint p = target.ToLogical({knob.dragLeft, knob.dragTop});
    const LogicalPoint q = target.ToLogical({knob.dragRight, knob.dragBottom});
    c.Rect({p.x - a.x, p.y - a.y}, {q.x - a.x, q.y - a.y}, Pen{kRed, 2, true},
           Brush::Hatched(kRed, HatchStyle::DiagonalCross));
  }
  needsRender = false;
  // With AND, the white background of the image leaves the target as it is and only the darker ink
  // shows.
  target.Blit(c, a, RasterMode::And);
}

bool CSlider::TrackerCursorHook(HotSpot& spot, int) {
  return spot.Code() == valueBox.Code() || spot.Code() == knob.Code();
}

int CSlider::TrackerClickHook(HotSpot& spot, int keyFlags, int x, int y) {
  if (!data.Bound()) return 3;
  if (spot.Code() == valueBox.Code()) {
    const SliderValueValues request{shownValue, scaleMin, scaleMax, data.Target()->Units(),
                                    data.name};
    CSim& sim = *m_sim;
    // The callback holds a copy of the name, not the slider, which may no longer exist when the
    // value is entered.
    AskThen<SliderValueValues>(
        sim, request, [&sim, name = data.name](const SliderValueValues& typed) {
          sim.RunCommand(Format("set \"%s\" %g", name.c_str(), typed.current));
        });
    return 1;
  }
  if (spot.Code() == knob.Code()) {
    CSimObject::TrackerClickHook(spot, keyFlags, x, y);
    dragging = true;
    dragValue = shownValue;
    needsRender = true;
    return 2;
  }
  return 3;
}

// Only the hot spot moves here; the value is worked out by UpdateDrag at the next drawing.
void CSlider::TrackerMoveHook(HotSpot& spot, int keyFlags, int x, int y) {
  CSimObject::TrackerMoveHook(spot, keyFlags, x, y);
  needsRender = true;
}

void CSlider::TrackerEndHook(HotSpot& spot, int, int x, int y) {
  if (!dragging || spot.Code() != knob.Code()) return;
  // Takes in the final mouse position, which may differ from that of the last move. UpdateDrag
  // must run before dragging is cleared, since it returns at once when no drag is on.
  CSimObject::TrackerMoveHook(spot, 0, x, y);
  UpdateDrag();
  dragging = false;
  needsRender = true;
  // Sent after dragging is cleared, so that UpdateBinding can pick up the new value again.
  if (data.Bound()) m_sim->RunCommand(Format("set \"%s\" %g", data.name.c_str(), dragValue));
}

}  // namespace talvex
