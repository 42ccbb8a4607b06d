/*
 * Keeps the objects of one type in a doubly linked list that owns them, and does what the kinds
 * share around it: naming, adding, finding, removing and selecting, and the mouse steps of
 * creation. AddObject takes ownership and makes the object known to the world; RemoveObject has
 * the world forget it and hands ownership back. The mouse handlers move the world's shared
 * creation state from Armed through Pressed and Dragging to Released, and the feedback drawing
 * reads that state.
 */
#include "model/obj_type.h"

#include <cstdlib>

#include "model/hot_spot.h"
#include "model/sim_object.h"
#include "model/view_mapping.h"
#include "model/world_services.h"
#include "platform/canvas.h"
#include "script/check.h"
#include "script/text_format.h"

namespace talvex {

CObjType::CObjType(WorldServices* world, int category) : m_category(category), m_world(world) {}

CObjType::~CObjType() {
  // The world withdraws a type before it lets it go; a type it never held
  // (a scratch copy) has no objects in any list of the world.
  while (m_first != nullptr) {
    CSimObject* object = m_first;
    // Unlink reads the object's links, so it has to run before the delete; it also moves m_first
    // on, which ends the loop.
    Unlink(object);
    delete object;
  }
}

const char* CObjType::KindWord(int category) {
  return (category >= 0 && category < kCategoryCount) ? kKinds[category].word : "";
}

Status CObjType::ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                             std::string& msgs) {
  if (desc.id != kw::name) return CScripted::ReadKeyword(desc, value, src, msgs);
  // A name is written between double quotes and looked up across all kinds
  // (interaction lines name types only by name): it must read back as itself
  // and belong to this type alone.
  if (value.s.empty()) {
    msgs += "a type needs a name; ";
    return kError;
  }
  if (value.s.find('"') != std::string::npos) {
    msgs += "a name cannot contain a double quote; ";
    return kError;
  }
  const CObjType* holder = m_world != nullptr ? m_world->FindType(value.s) : nullptr;
  // Finding this very type is fine, so a type may be given the name it already has.
  if (holder != nullptr && holder != this) {
    msgs += holder->Category() == m_category
                ? "another type already has the name " + value.s + "; "
                : "a type of another kind already has the name " + value.s + "; ";
    return kError;
  }
  m_name = value.s;
  return kOk;
}

Status CObjType::GetKeywordValue(KeywordId id, ParamValue& value) const {
  if (id != kw::name) return kError;
  value.s = m_name;
  return kOk;
}

int CObjType::CategoryOfKindWord(std::string_view word) {
  for (int category = 0; category < kCategoryCount; ++category) {
    if (word == kKinds[category].word) return category;
  }
  return -1;
}

void CObjType::RaiseLastId(long id) {
  // Ids from 1000000 up leave the counter alone: with a last id of 7, an object numbered 2000000
  // is kept as it is and the next automatic id is 8.
  if (id > m_lastId && id < 1000000) m_lastId = id;
}

CSimObject* CObjType::AddObject(std::unique_ptr<CSimObject> object) {
  TALVEX_CHECK(object != nullptr && object->Type() == this,
               "an object joins the type that made it");
  // On refusal the unique_ptr still owns the object, so it is destroyed and the caller gets null.
  // After the release below, the list owns it.
  if (!m_world->AdmitObjects(1)) return nullptr;
  CSimObject* added = object.release();
  added->m_prev = m_last;
  added->m_next = nullptr;
  if (m_last != nullptr) {
    m_last->m_next = added;
  } else {
    m_first = added;
  }
  m_last = added;
  added->m_inList = true;
  ++m_count;
  m_objectsStale = true;
  // Id 0 means not numbered yet. With a last id of 4 such an object becomes 5, while one arriving
  // as 9 keeps its id and later automatic ids go on from 10.
  if (added->Id() == 0) {
    added->SetId(++m_lastId);
  } else {
    RaiseLastId(added->Id());
  }
  added->RegisterQuantities();
  for (HotSpot* spot : added->HotSpots()) spot->Register(m_world);
  m_world->CountObject(+1);
  return added;
}

// Only detaches the object: it is neither deleted nor reported to the world. A missing neighbour
// means the object stood at that end, so m_first or m_last moves instead.
void CObjType::Unlink(CSimObject* object) {
  if (object->m_prev != nullptr) {
    object->m_prev->m_next = object->m_next;
  } else {
    m_first = object->m_next;
  }
  if (object->m_next != nullptr) {
    object->m_next->m_prev = object->m_prev;
  } else {
    m_last = object->m_prev;
  }
  object->m_next = object->m_prev = nullptr;
  object->m_inList = false;
  --m_count;
  m_objectsStale = true;
}

const std::vector<CSimObject*>& CObjType::Objects() const {
  // The vector is a copy in list order, refilled at the first call after a change. A caller that
  // removes objects while walking it still sees the old pointers, so it must not follow those of
  // deleted objects.
  if (m_objectsStale) {
    m_objects.clear();
    for (CSimObject* object = m_first; object != nullptr; object = object->Next())
      m_objects.push_back(object);
    m_objectsStale = false;
  }
  return m_objects;
}

CSimObject* CObjType::FindObject(long id) const {
  for (CSimObject* object = m_first; object != nullptr; object = object->Next()) {
    if (object->Id() == id) return object;
  }
  return nullptr;
}

std::unique_ptr<CSimObject> CObjType::RemoveObject(CSimObject* object) {
  TALVEX_CHECK(object != nullptr && object->Type() == this && object->m_inList,
               "an object is removed by the type whose list holds it");
  // The selection and the world are dealt with while the object is still linked and alive; the
  // count drops once it is out of the list.
  if (object->m_selected) m_world->ToggleSelection(object);
  m_world->ForgetObject(object);
  Unlink(object);
  m_world->CountObject(-1);
  return std::unique_ptr<CSimObject>(object);
}

// The returned pointer is dropped at once, which destroys the object.
void CObjType::DeleteAllObjects() {
  while (m_first != nullptr) RemoveObject(m_first);
}

void CObjType::Withdraw() { DeleteAllObjects(); }

void CObjType::DrawObjects(Canvas&) {}

bool CObjType::SelectInRect(double left, double bottom, double right, double top,
                            bool onlyUnselected, bool stopAtFirst) {
  bool selected = false;
  for (CSimObject* object = m_first; object != nullptr;) {
    // The select command may change the list; remember where to go next.
    CSimObject* next = object->Next();
    if (stopAtFirst && selected) break;
    if (object->IntersectsRect(left, bottom, right, top) &&
        !(onlyUnselected && object->Selected())) {
      // Object 7 of a type named small ball gives: select "small ball" 7. The quotes keep a name
      // with blanks together, and ReadKeyword refuses names that contain a quote.
      m_world->RunCommand("select \"" + m_name + "\" " + Format("%ld", object->Id()));
      selected = true;
    }
    object = next;
  }
  return selected;
}

void CObjType::DrawCreateFeedback(Canvas& canvas) {
  DrawCreateRubberBand(canvas, Color{0, 0, 0}, 1);
}

void CObjType::DrawCreateRubberBand(Canvas& canvas, const Color& shown, int widthInPixels) const {
  DrawCreateCross(canvas);
  Point down, current;
  // Before a drag there is no rectangle to show, so the cross stands alone.
  if (!CreateDragPoints(down, current)) return;
  canvas.Rect(m_world->Mapping().ToView(down.x, down.y),
              m_world->Mapping().ToView(current.x, current.y),
              Pen{XorShowing(shown), widthInPixels, true}, Brush::None(), RasterMode::Xor);
}

void CObjType::DrawCreateCross(Canvas& canvas) const {
  // Relies on the order of CreateState: only Idle lies below Armed.
  if (m_world->Creation().state < CreateState::Armed) return;
  Point current = m_world->Creation().current;
  if (m_world->GridOn()) current = m_world->SnapToGrid(current);
  const LogicalPoint centre = canvas.ToDevice(m_world->Mapping().ToView(current.x, current.y));
  // Black XOR white is white: the pen inverts what it crosses instead.
  const Pen pen{XorShowing(Color{0, 0, 0}), 1, true};
  // The offsets are added in device pixels and then converted back, so each arm is 10 pixels long
  // whatever the scale of the view.
  auto line = [&](int dx1, int dy1, int dx2, int dy2) {
    canvas.Line(canvas.ToLogical({centre.x + dx1, centre.y + dy1}),
                canvas.ToLogical({centre.x + dx2, centre.y + dy2}), pen, RasterMode::Xor);
  };
  line(-10, 0, 10, 0);
  line(0, -10, 0, 10);
}

bool CObjType::CreateDragPoints(Point& down, Point& current) const {
  const CreationState& creation = m_world->Creation();
  if (creation.state != CreateState::Dragging && creation.state != CreateState::Released) {
    return false;
  }
  down = creation.down;
  current = creation.current;
  return true;
}

void CObjType::CreateMouseMove() {
  if (m_world->Creation().state != CreateState::Pressed) return;
  const LogicalPoint down = m_world->Creation().downDevice, now = m_world->Creation().currentDevice;
  // The mouse must move more than 5 device pixels along one axis: from (100, 100), (105, 105) is
  // still a press and (106, 100) starts a drag. Moving back does not undo it, as the state is no
  // longer Pressed.
  if (std::abs(now.x - down.x) > 5 || std::abs(now.y - down.y) > 5) {
    m_world->Creation().state = CreateState::Dragging;
  }
}

int CObjType::CreateButtonDown() {
  if (m_world->Creation().state == CreateState::Armed)
    m_world->Creation().state = CreateState::Pressed;
  // A press from Armed gives 3 - 2 = 1; a press while Idle gives -1 and changes nothing.
  return static_cast<int>(m_world->Creation().state) - 2;
}

int CObjType::CreateButtonUp() {
  const CreateState state = m_world->Creation().state;
  // A release without a drag is accepted too, so Armed and Pressed go straight to Released.
  if (state >= CreateState::Armed && state <= CreateState::Dragging) {
    m_world->Creation().state = CreateState::Released;
    return 0;
  }
  // Only Idle and Released get here, giving -3 and 1.
  return static_cast<int>(state) - 4;
}

}  // namespace talvex
