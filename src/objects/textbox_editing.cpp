// A textbox type's dialog, the text typed before a textbox is placed, a
// textbox's text and its tracker (four corners, but a drag always moves).
#include "engine/ask_then.h"
#include "engine/object_handle.h"
#include "model/kind_cast.h"
#include "objects/editing_support.h"
#include "objects/text_segments.h"
#include "objects/textbox.h"

namespace talvex {
namespace {

TextboxTypeValues ValuesOf(const CTextboxType& t) { return {t.Name(), t.font, t.size}; }

std::string CommandFor(const TextboxTypeValues& v, const CObjType* type) {
  return TypeVerb("textbox", v.name, type) + " font \"" + v.font + "\"" +
         Format(" size %d", v.size);
}

// A font face is written between double quotes too.
bool AcceptFontFace(CSim& sim, const std::string& font) {
  if (!font.empty() && font.find('"') == std::string::npos) return true;
  sim.Host().ShowMessage("A font name must not be empty or contain double quotes.",
                         MessageButtons::Ok);
  return false;
}

// The Edit Textbox preview: the typed text in the type's font, one pixel in
// from the box's corner.
auto TextPreview(CTextboxType& type) {
  return [&type](Canvas& canvas, LogicalPoint topLeft, LogicalPoint, const std::string& typed) {
    type.DrawText(canvas, {topLeft.x + 1, topLeft.y - 1}, EncodeText(typed));
  };
}

}  // namespace

void CTextboxType::EditNewType(const std::string& name) {
  TextboxTypeValues values;
  values.name = name;
  CSim& sim = *m_sim;
  EditAndSubmitType(sim, nullptr, values, CommandFor,
                    [&sim](const TextboxTypeValues& v) { return AcceptFontFace(sim, v.font); });
}

void CTextboxType::EditTypePropertiesThen(std::function<void()> closed) {
  CSim& sim = *m_sim;
  EditAndSubmitType(
      sim, this, ValuesOf(*this), CommandFor,
      [&sim](const TextboxTypeValues& v) { return AcceptFontFace(sim, v.font); },
      std::move(closed));
}

bool CTextboxType::PrepareCreate() {
  TextboxTextValues values;
  values.chooseQuantity = ChooserFor(*m_sim);
  values.editType = [this](std::function<void()> closed) { EditTypeProperties(std::move(closed)); };
  values.drawPreview = TextPreview(*this);
  CSim& sim = *m_sim;
  AskThen<TextboxTextValues>(sim, values, [&sim, name = m_name](const TextboxTextValues& edited) {
    // The type's dialog, opened from this one, may have renamed or removed it.
    auto* type = KindCast<CTextboxType>(sim.FindType(name, kTextbox));
    if (type == nullptr) return;
    type->pendingText = EncodeText(edited.text);
    sim.ArmCreation(type);
  });
  return false;
}

void CTextbox::EditProperties() {
  TextboxTextValues values;
  values.text = DecodeText(text);
  values.chooseQuantity = ChooserFor(*m_sim);
  CObjType* type = m_type;
  values.editType = [type](std::function<void()> closed) {
    type->EditTypeProperties(std::move(closed));
  };
  values.drawPreview = TextPreview(*KindCast<CTextboxType>(type));
  // The type's dialog, opened from this one, may remove the textbox.
  AskAbout<CTextbox, TextboxTextValues>(
      *this, values, [](CTextbox& box, const TextboxTextValues& edited) {
        // The whole line: a corner left out would be supplied as 0.
        SubmitFromMenu(*box.Sim(),
                       "change textbox " + Quoted(box.Type()->Name()) +
                           Format(" id %ld xleft %g ytop %g ", box.Id(), box.xleft, box.ytop) +
                           "text \"" + EncodeText(edited.text) + "\"");
      });
}

Tracker CTextbox::NewTracker() const { return Tracker{TrackerHandles::Corners, false}; }

bool CTextbox::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  if (extentLeft == extentRight) return false;  // not drawn yet
  corner1 = {extentLeft, extentTop};
  corner2 = {extentRight, extentBottom};
  return true;
}

}  // namespace talvex
