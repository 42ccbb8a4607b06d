#include "objects/slider.h"

#include "engine/sim.h"
#include "model/geometry.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kTypeTable[] = {
    {"name", ValueType::String, Role::Parameter, kw::name, 1, 24},
};

constexpr ParamDesc kSliderTable[] = {
    {"id", ValueType::Long, Role::Parameter, kw::id, 0, 2e9},
    {"xleft", ValueType::Double, Role::Parameter, kw::xleft, -10, 10},
    {"xright", ValueType::Double, Role::Parameter, kw::xright, -10, 10},
    {"ytop", ValueType::Double, Role::Parameter, kw::ytop, -10, 10},
    {"ybottom", ValueType::Double, Role::Parameter, kw::ybottom, -10, 10},
    {"title", ValueType::String, Role::Parameter, kw::title, 0, 32},
    {"data", ValueType::String, Role::Parameter, kw::data, 1, 64},
    {"scalemin", ValueType::Double, Role::Parameter, kw::scalemin, -1e20, 1e20},
    {"scalemax", ValueType::Double, Role::Parameter, kw::scalemax, -1e20, 1e20},
};

}  // namespace

ParamTable CSliderType::GetParamTable() const { return kTypeTable; }

Status CSliderType::ReadParams(std::string_view& src, std::string& msgs) {
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    if (id == kw::name) {
      m_name = value.s;
    } else {
      status |= ConfusedNear(msgs, src);
      break;
    }
    status |= ParseKeyword(src, msgs, id, value);
  }
  return status;
}

Status CSliderType::GetParamValue(KeywordId id, ParamValue& value) const {
  if (id != kw::name) return kError;
  value.s = m_name;
  return kOk;
}

std::unique_ptr<CSimObject> CSliderType::NewObject() { return std::make_unique<CSlider>(this); }

void CSliderType::RecalcScaling() {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    static_cast<CSlider*>(object)->needsRender = true;
  }
}

void CSliderType::SyncWithWorld() {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    static_cast<CSlider*>(object)->UpdateBinding();
  }
}

void CSlider::UpdateBinding() {
  if (!data.Bound() && !data.Bind(m_sim->Quantities())) {
    if (displayText != "<not found>") needsRender = true;
    displayText = "<not found>";
    shownValue = 0;
    return;
  }
  if (!dragging && data.Target()->Value() != shownValue) {
    shownValue = data.Target()->Value();
    needsRender = true;
  }
  displayText = Format("%g ", shownValue) + data.Target()->Units();
}

ParamTable CSlider::GetParamTable() const { return kSliderTable; }

Status CSlider::ReadParams(std::string_view& src, std::string& msgs) {
  needsRender = true;
  bool gotTitle = false;
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    switch (id) {
      case kw::id: m_id = value.l; break;
      case kw::xleft: xleft = value.d; break;
      case kw::xright: xright = value.d; break;
      case kw::ytop: ytop = value.d; break;
      case kw::ybottom: ybottom = value.d; break;
      case kw::title: title = value.s, gotTitle = true; break;
      case kw::data:
        // A new name is looked up afresh at the next update.
        if (data.name != value.s) data.Unbind();
        data.name = value.s;
        break;
      case kw::scalemin: scaleMin = value.d; break;
      case kw::scalemax: scaleMax = value.d; break;
      default: status |= ConfusedNear(msgs, src); break;
    }
    if (status == kError) break;
    status |= ParseKeyword(src, msgs, id, value);
  }
  if (gotTitle) {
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
  valueBox.Register(m_world);
  knob.Register(m_world);
  return status;
}

Status CSlider::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::id: value.l = m_id; return kOk;
    case kw::xleft: value.d = xleft; return kOk;
    case kw::xright: value.d = xright; return kOk;
    case kw::ytop: value.d = ytop; return kOk;
    case kw::ybottom: value.d = ybottom; return kOk;
    case kw::title: value.s = title; return kOk;
    case kw::data: value.s = data.name; return kOk;
    case kw::scalemin: value.d = scaleMin; return kOk;
    case kw::scalemax: value.d = scaleMax; return kOk;
    default: return kError;
  }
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
