/*
 * Reads and writes a slider's script parameters and keeps its shown value in step with the
 * quantity it is bound to. The quantity is stored by name and looked up later, so a slider can
 * exist before its quantity does; UpdateBinding retries the lookup on each call until it succeeds.
 * Changes to value, place or scaling only set needsRender, and the drawing code clears it. The
 * number of decimals follows from the scale and is shared by the displayed text and the rounding
 * of dragged values.
 */
#include "objects/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "engine/sim.h"
#include "model/geometry.h"
#include "model/kind_cast.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kTypeTable[] = {
    CObjType::kNameParam,
};

// The data entry is tied to no member, so ReadKeyword and GetKeywordValue must handle kw::data
// themselves.
constexpr ParamDesc kSliderTable[] = {
    CSimObject::kIdParam,
    Param<&CSlider::xleft>("xleft", kw::xleft, -10, 10),
    Param<&CSlider::xright>("xright", kw::xright, -10, 10),
    Param<&CSlider::ytop>("ytop", kw::ytop, -10, 10),
    Param<&CSlider::ybottom>("ybottom", kw::ybottom, -10, 10),
    Param<&CSlider::title>("title", kw::title, 0, 32),
    // An unset quantity is written as "" and reads back as unset.
    {"data", ValueType::String, Role::Parameter, kw::data, 0, 64},
    Param<&CSlider::scaleMin>("scalemin", kw::scalemin, -1e20, 1e20),
    Param<&CSlider::scaleMax>("scalemax", kw::scalemax, -1e20, 1e20),
};

}  // namespace

ParamTable CSliderType::GetParamTable() const { return kTypeTable; }

std::unique_ptr<CSimObject> CSliderType::NewObject() { return std::make_unique<CSlider>(this); }

void CSliderType::RecalcScaling() {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    KindCast<CSlider>(object)->needsRender = true;
  }
}

void CSliderType::SyncWithWorld() {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    KindCast<CSlider>(object)->UpdateBinding();
  }
}

// Leaves displayText valid in both cases. needsRender is raised only on a real change, so a slider
// that stays unbound does not ask for a redraw each time.
void CSlider::UpdateBinding() {
  if (!data.Bound() && !data.Bind(m_sim->Quantities())) {
    if (displayText != "<not found>") needsRender = true;
    displayText = "<not found>";
    shownValue = 0;
    return;
  }
  // During a drag shownValue keeps the value from before it, and UpdateDrag supplies the text
  // instead.
  if (!dragging && data.Target()->Value() != shownValue) {
    shownValue = data.Target()->Value();
    needsRender = true;
  }
  // Rebuilt even when the value is the same, since a changed scale can change the number of
  // decimals.
  displayText = ValueText(shownValue);
}

int CSlider::Decimals() const {
  const double hundredth = std::fabs(scaleMax - scaleMin) / 100;
  // Written as a negation so that NaN is caught along with a scale whose ends are equal.
  if (!(hundredth > 0) || !std::isfinite(hundredth)) return 3;
  // A scale of 0.05 to 0.2 has a hundredth of 0.0015, whose negated logarithm 2.82 rounds up to 3
  // decimals. The 1e-9 keeps an exact power such as 0.01 at 2 when the logarithm comes out
  // slightly high.
  return std::clamp(static_cast<int>(std::ceil(-std::log10(hundredth) - 1e-9)), 0, 9);
}

double CSlider::RoundToScale(double value) const {
  return RoundToMultiple(value, std::pow(10.0, -Decimals()));
}

// Call this only while data is bound, because the units come from its target.
std::string CSlider::ValueText(double value) const {
  return Format("%.*f ", Decimals(), value) + data.Target()->Units();
}

ParamTable CSlider::GetParamTable() const { return kSliderTable; }

Status CSlider::ReadParams(std::string_view& src, std::string& msgs) {
  needsRender = true;
  KeywordSet given;
  Status status = ReadKeywords(src, msgs, &given);
  if (given.Has(kw::title)) {
    // An empty title counts as none.
    hasTitle = !title.empty();
    if (title.size() > 32) {
      title.resize(32);
      msgs += "title truncated; ";
      status |= kWarning;
    }
  } else {
    title.clear();
    hasTitle = false;
  }
  return status;
}

Status CSlider::ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                            std::string& msgs) {
  if (desc.id != kw::data) return CSimObject::ReadKeyword(desc, value, src, msgs);
  data.SetName(value.s);
  return kOk;
}

Status CSlider::GetKeywordValue(KeywordId id, ParamValue& value) const {
  if (id != kw::data) return CSimObject::GetKeywordValue(id, value);
  // The name is written whether or not it is bound, so an unresolved quantity is not lost.
  value.s = data.name;
  return kOk;
}

bool CSlider::IntersectsRect(double left, double bottom, double right, double top) const {
  return RectanglesOverlap(left, bottom, right, top, xleft, ybottom, xright, ytop);
}

void CSlider::MoveBy(double dx, double dy) {
  xleft += dx, xright += dx;
  ytop += dy, ybottom += dy;
  needsRender = true;
}

}  // namespace talvex
