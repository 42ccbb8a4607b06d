// A slider type's name, drawing a slider, its Properties and its tracker.
#include <algorithm>

#include "engine/ask_then.h"
#include "engine/world_dialogs.h"
#include "objects/editing_support.h"
#include "objects/slider.h"

namespace talvex {
namespace {

// Shared by creation and change. ReadParams clears a title that is not given, so a change has to
// repeat it even when it was not edited; leaving it out is how a title is removed.
std::string SliderParams(const SliderValues& v, double left, double top, double right,
                         double bottom) {
  std::string line = "data " + Quoted(v.quantity) + " ";
  if (v.hasTitle) line += "title " + Quoted(v.title) + " ";
  return line + Format("xleft %g ytop %g xright %g ybottom %g scalemin %g scalemax %g", left, top,
                       right, bottom, v.scaleMin, v.scaleMax);
}

// The scale as the dialog opens: within the quantity's range.
void FitScale(SliderValues& v, const CSim& sim, bool isNew) {
  // An unknown quantity leaves the scale, units and range in v untouched and only clears
  // quantityFound.
  const std::optional<QuantityInfo> quantity = FindQuantityInfo(sim, v.quantity);
  v.quantityFound = quantity.has_value();
  if (!quantity) return;
  v.units = quantity->units;
  v.rangeMin = quantity->min, v.rangeMax = quantity->max;
  if (isNew) {
    // A new slider spans the whole range, in the quantity's own direction.
    v.scaleMin = quantity->min, v.scaleMax = quantity->max;
    return;
  }
  // min may be greater than max, and std::clamp needs ordered bounds. With a range of 0 to 100, a
  // scale of -5 to 150 becomes 0 to 100, while a reversed scale stays reversed.
  const double low = std::min(quantity->min, quantity->max);
  const double high = std::max(quantity->min, quantity->max);
  v.scaleMin = std::clamp(v.scaleMin, low, high);
  v.scaleMax = std::clamp(v.scaleMax, low, high);
}

}  // namespace

void CSliderType::EditNewType(const std::string& name) {
  EditTypeName(*m_sim, KindWord(kSlider), nullptr, name);
}

void CSliderType::EditTypePropertiesThen(std::function<void()> closed) {
  m_sim->Host().ShowMessage("No type properties to edit for sliders", MessageButtons::Ok);
  // No dialog opens, so the callback is run here.
  if (closed) closed();
}

// A release without a drag is left to the base class. Otherwise the dragged edges are captured by
// value, since the dialog may be answered after this call has returned.
int CSliderType::CreateButtonUp() {
  if (!Dragged(*m_sim)) return CObjType::CreateButtonUp();
  double left = 0, top = 0, right = 0, bottom = 0;
  if (!DraggedArea(*m_sim, "slider", left, top, right, bottom)) return 0;
  SliderValues values;
  values.chooseQuantity = ChooserFor(*m_sim);
  FitScale(values, *m_sim, true);
  CSim& sim = *m_sim;
  AskThen<SliderValues>(
      sim, values,
      [&sim, name = m_name, left, top, right, bottom](const SliderValues& edited) {
        // A slider needs a quantity; without one no command is sent.
        if (edited.quantity.empty()) return;
        SubmitFromMenu(
            sim, "slider " + Quoted(name) + " " + SliderParams(edited, left, top, right, bottom));
      },
      [&sim] { EndCreation(sim); });
  return 0;
}

void CSlider::EditProperties() {
  SliderValues values;
  values.chooseQuantity = ChooserFor(*m_sim);
  values.hasTitle = hasTitle, values.title = title;
  values.quantity = data.name;
  values.scaleMin = scaleMin, values.scaleMax = scaleMax;
  // Must follow the assignments above: it looks up values.quantity and clamps the scale already in
  // values, so the dialog can open with a narrower scale than the slider has.
  FitScale(values, *m_sim, false);
  AskAbout<CSlider, SliderValues>(*this, values, [](CSlider& slider, const SliderValues& edited) {
    if (edited.quantity.empty()) return;
    // The edges come from the slider at the time of acceptance, so a move made while the dialog
    // was open is not undone.
    SubmitFromMenu(
        *slider.Sim(),
        "change slider " + Quoted(slider.Type()->Name()) + Format(" id %ld ", slider.Id()) +
            SliderParams(edited, slider.xleft, slider.ytop, slider.xright, slider.ybottom));
  });
}

bool CSlider::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  return RectCorners(*m_sim, xleft, ytop, xright, ybottom, corner1, corner2);
}

// The tracker argument goes unused because a slider has a single rectangle, unlike a piston with
// its rest position.
void CSlider::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double newX2,
                               double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                               bool resized) {
  ApplyTrackedEdges("slider", *this, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2,
                    resized);
}

}  // namespace talvex
