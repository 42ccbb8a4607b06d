/*
 * Turns a live world into the command lines that rebuild it, and writes those lines out as a
 * document's state section. CaptureWorldState copies everything into strings, so the result no
 * longer depends on the world and can be compared or written later. LockForStudents then edits
 * such a copy, and the capture calls it itself when the world is already a student lesson.
 * WriteStateSection only prints the parts in their stored order.
 */
#include "engine/world_state.h"

#include <cstdio>

#include "engine/sim.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {

// The pointer leads into the vector, so it holds only until settings is next changed.
const WorldState::Setting* WorldState::FindSetting(KeywordId id) const {
  for (const Setting& setting : settings) {
    if (setting.id == id) return &setting;
  }
  return nullptr;
}

const WorldState::Type* WorldState::FindType(const std::string& name) const {
  for (const Type& type : types) {
    if (type.name == name) return &type;
  }
  return nullptr;
}

// The order of the names counts: a pair stored as (A, B) is not found when asked for as (B, A).
const WorldState::Interaction* WorldState::FindInteraction(const std::string& type1,
                                                           const std::string& type2) const {
  for (const Interaction& interaction : interactions) {
    if (interaction.type1 == type1 && interaction.type2 == type2) return &interaction;
  }
  return nullptr;
}

WorldState CaptureWorldState(const CSim& sim, Status* statusOut) {
  Status status = kOk;
  WorldState state;
  ParamValue value;
  // This list fixes the order of the setting lines. It has to include talvex_ver, since
  // LockForStudents looks for that entry and does nothing without it.
  for (KeywordId id : {kw::temperature, kw::gravity, kw::autorun, kw::grid_on, kw::gridsize,
                       kw::talvex_ver, kw::deltatime, kw::use_auto_deltatime, kw::avg_time_const}) {
    const ParamDesc* desc = FindDesc(sim.GetParamTable(), id);
    sim.GetParamValue(id, value);
    state.settings.push_back({id, std::string(desc->name) + " " + FormatValue(desc->type, value)});
  }
  // Must follow the loop, because the lock is inserted behind the version line already collected.
  if (sim.Params().studentLesson != 0) LockForStudents(state);
  const WorldRect& rect = sim.GetWorldRect();
  state.size = Format("sim_size left %g bottom %g width %g height %g", rect.left, rect.bottom,
                      rect.width, rect.height);
  for (int index = 0; index < sim.TypeCount(); ++index) {
    const CObjType* type = sim.TypeAt(index);
    const std::string kind = CObjType::KindWord(type->Category());
    WorldState::Type& saved = state.types.emplace_back();
    saved.category = type->Category();
    saved.name = type->Name();
    saved.line = "objtype " + kind + " ";
    // Statuses are ORed and the capture goes on, so one writer's trouble does not cut the state
    // short.
    status |= type->WriteParams(saved.line);
    for (CSimObject* object = type->FirstObject(); object != nullptr; object = object->Next()) {
      std::string& line = saved.objects.emplace_back(kind + " \"" + type->Name() + "\" ");
      status |= object->WriteParams(line);
    }
  }
  for (const auto& interaction : sim.Interactions().All()) {
    WorldState::Interaction& saved = state.interactions.emplace_back();
    saved.type1 = interaction->Type1()->Name();
    saved.type2 = interaction->Type2()->Name();
    status |= interaction->WriteCommand(saved.line);
  }
  if (statusOut != nullptr) *statusOut = status;
  return state;
}

void LockForStudents(WorldState& state) {
  for (auto setting = state.settings.begin(); setting != state.settings.end(); ++setting) {
    if (setting->id != kw::talvex_ver) continue;
    ParamValue value;
    // The version is read back from the line's own text, so the literal here must match the
    // keyword that begins the line.
    std::sscanf(setting->line.c_str(), "talvex_ver %lf", &value.d);
    // Only ever raised: a version already at or above the threshold keeps its line.
    if (value.d < kStudentLessonVersion) {
      value.d = kStudentLessonVersion;
      setting->line = "talvex_ver " + FormatValue(ValueType::Double, value);
    }
    // Makes a second call harmless, as the lock line is not added twice.
    if (state.FindSetting(kw::student_lesson) == nullptr) {
      value.b = 1;
      state.settings.insert(setting + 1, {kw::student_lesson,
                                          "student_lesson " + FormatValue(ValueType::Byte, value)});
    }
    // The insertion may have moved the vector's storage and left the iterator invalid, so the loop
    // must not continue.
    return;
  }
}

// A type's line goes before its objects and before the interactions, which refer to types by name.
void WriteStateSection(std::ostream& out, const WorldState& state) {
  WriteLine(out, "begin_state");
  for (const WorldState::Setting& setting : state.settings) WriteLine(out, setting.line);
  WriteLine(out, state.size);
  WriteLine(out, "");
  for (const WorldState::Type& type : state.types) {
    WriteLine(out, type.line);
    for (const std::string& object : type.objects) WriteLine(out, object);
  }
  for (const WorldState::Interaction& interaction : state.interactions) {
    WriteLine(out, interaction.line);
  }
  WriteLine(out, "end_state");
}

}  // namespace talvex
