#include "objects/textbox.h"

#include "engine/sim.h"
#include "model/geometry.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kTypeTable[] = {
    {"name", ValueType::String, Role::Parameter, kw::name, 1, 24},
    {"size", ValueType::Int, Role::Parameter, kw::size, 0, 127},
    {"font", ValueType::String, Role::Parameter, kw::font, 0, 127},
};

constexpr ParamDesc kTextboxTable[] = {
    {"id", ValueType::Long, Role::Parameter, kw::id, 0, 2e9},
    {"xleft", ValueType::Double, Role::Parameter, kw::xleft, -10, 10},
    {"ytop", ValueType::Double, Role::Parameter, kw::ytop, -10, 10},
    {"text", ValueType::String, Role::Parameter, kw::text, 0, 1000},
};

}  // namespace

CTextboxType::CTextboxType(WorldServices* world) : CObjType(world, kTextbox) {}

ParamTable CTextboxType::GetParamTable() const { return kTypeTable; }

Status CTextboxType::ReadParams(std::string_view& src, std::string& msgs) {
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    switch (id) {
      case kw::name: m_name = value.s; break;
      case kw::size: size = value.i; break;
      case kw::font: font = value.s; break;
      default: status |= ConfusedNear(msgs, src); break;
    }
    if (status == kError) break;
    status |= ParseKeyword(src, msgs, id, value);
  }
  return status;
}

Status CTextboxType::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::name: value.s = m_name; return kOk;
    case kw::size: value.i = size; return kOk;
    case kw::font: value.s = font; return kOk;
    default: return kError;
  }
}

std::unique_ptr<CSimObject> CTextboxType::NewObject() { return std::make_unique<CTextbox>(this); }

void CTextboxType::SyncWithWorld() {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    static_cast<CTextbox*>(object)->RebuildSegments();
  }
}

int CTextboxType::CreateButtonUp() {
  m_sim->Creation().state = CreateState::Idle;
  if (m_sim->GetRunState() == RunState::Paused) m_sim->SetRunState(RunState::Running);
  Point at = m_sim->Creation().current;
  if (m_snapToGrid && m_sim->Params().gridOn) at = m_sim->SnapToGrid(at);
  m_sim->RunCommand("textbox \"" + m_name + "\" xleft " + FormatG(at.x) + " ytop " + FormatG(at.y) +
                    " text \"" + pendingText + "\"");
  return 0;
}

ParamTable CTextbox::GetParamTable() const { return kTextboxTable; }

Status CTextbox::ReadParams(std::string_view& src, std::string& msgs) {
  m_segments.clear();
  bool gotX = false, gotY = false, gotText = false;
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    switch (id) {
      case kw::id: m_id = value.l; break;
      case kw::xleft: xleft = value.d, gotX = true; break;
      case kw::ytop: ytop = value.d, gotY = true; break;
      case kw::text: text = value.s, gotText = true; break;
      default: status |= ConfusedNear(msgs, src); break;
    }
    if (status == kError) return status;
    status |= ParseKeyword(src, msgs, id, value);
  }
  if (status == kError) return status;
  if (!gotX) {
    xleft = 0;
    msgs += "supplied 0 as missing x co-ord; ";
    status |= kWarning;
  }
  if (!gotY) {
    ytop = 0;
    msgs += "supplied 0 as missing y co-ord; ";
    status |= kWarning;
  }
  if (!gotText) {
    text = "wibble";
    msgs += "supplied wibble as missing text; ";
    status |= kWarning;
  }
  RebuildSegments();
  return status;
}

void CTextbox::RebuildSegments() { m_segments = BuildSegments(text, *m_sim); }

Status CTextbox::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::id: value.l = m_id; return kOk;
    case kw::xleft: value.d = xleft; return kOk;
    case kw::ytop: value.d = ytop; return kOk;
    case kw::text: value.s = text; return kOk;
    default: return kError;
  }
}

bool CTextbox::IntersectsRect(double left, double bottom, double right, double top) const {
  double x2 = 0, y2 = 0;
  m_sim->ToWorld({extentRight, extentBottom}, x2, y2);
  return RectanglesOverlap(left, bottom, right, top, xleft, ytop, x2, y2);
}

void CTextbox::MoveBy(double dx, double dy) {
  xleft += dx;
  ytop += dy;
}

}  // namespace talvex
