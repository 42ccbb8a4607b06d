/*
 * Reads, places, moves and hit-tests textboxes, and keeps their segments in step with the text
 * they were built from. A mouse placement ends in CreateButtonUp, which runs a textbox command
 * instead of making the object itself. ReadParams fills in the corner and text, then rebuilds the
 * segments. Code that changes the text must call RebuildSegments afterwards, since drawing uses
 * the segments and not the string.
 */
#include "objects/textbox.h"

#include "engine/sim.h"
#include "model/geometry.h"
#include "model/kind_cast.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kTypeTable[] = {
    CObjType::kNameParam,
    Param<&CTextboxType::size>("size", kw::size, 0, 127),
    Param<&CTextboxType::font>("font", kw::font, 0, 127),
};

constexpr ParamDesc kTextboxTable[] = {
    CSimObject::kIdParam,
    Param<&CTextbox::xleft>("xleft", kw::xleft, -10, 10),
    Param<&CTextbox::ytop>("ytop", kw::ytop, -10, 10),
    Param<&CTextbox::text>("text", kw::text, 0, 1000),
};

}  // namespace

CTextboxType::CTextboxType(WorldServices* world) : WithWorld(world, kTextbox) {}

ParamTable CTextboxType::GetParamTable() const { return kTypeTable; }

std::unique_ptr<CSimObject> CTextboxType::NewObject() { return std::make_unique<CTextbox>(this); }

void CTextboxType::SyncWithWorld() {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    KindCast<CTextbox>(object)->RebuildSegments();
  }
}

int CTextboxType::CreateButtonUp() {
  m_sim->Creation().state = CreateState::Idle;
  // A paused run resumes on the button's release, before the command runs.
  if (m_sim->GetRunState() == RunState::Paused) m_sim->SetRunState(RunState::Running);
  Point at = m_sim->Creation().current;
  if (m_snapToGrid && m_sim->Params().gridOn) at = m_sim->SnapToGrid(at);
  // PrepareCreate passed pendingText through EncodeText, which drops double quotes, so the text
  // cannot end its quoted argument early.
  m_sim->RunCommand("textbox \"" + m_name + "\" xleft " + FormatG(at.x) + " ytop " + FormatG(at.y) +
                    " text \"" + pendingText + "\"");
  return 0;
}

ParamTable CTextbox::GetParamTable() const { return kTextboxTable; }

Status CTextbox::ReadParams(std::string_view& src, std::string& msgs) {
  // The old segments go first, so a failed read leaves none rather than some that no longer match
  // the text.
  m_segments.clear();
  KeywordSet given;
  Status status = ReadKeywords(src, msgs, &given);
  if (status == kError) return status;
  status |= SupplyMissing<double>(given,
                                  {{kw::xleft, &xleft, 0, "supplied 0 as missing x co-ord; "},
                                   {kw::ytop, &ytop, 0, "supplied 0 as missing y co-ord; "}},
                                  msgs);
  status |= SupplyMissing<std::string>(
      given, {{kw::text, &text, "wibble", "supplied wibble as missing text; "}}, msgs);
  RebuildSegments();
  return status;
}

void CTextbox::RebuildSegments() { m_segments = BuildSegments(text, *m_sim); }

bool CTextbox::IntersectsRect(double left, double bottom, double right, double top) const {
  double x2 = 0, y2 = 0;
  // The far corner is known in view units from the last draw, so it is mapped to world units
  // before the comparison.
  m_sim->Mapping().ToWorld({extentRight, extentBottom}, x2, y2);
  return RectanglesOverlap(left, bottom, right, top, xleft, ytop, x2, y2);
}

void CTextbox::MoveBy(double dx, double dy) {
  xleft += dx;
  ytop += dy;
}

}  // namespace talvex
