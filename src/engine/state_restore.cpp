#include "engine/state_restore.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "model/obj_type.h"
#include "script/keyword_ids.h"

namespace talvex {
namespace {

// Whether two states hold the same types in the same order.
bool SameTypeOrder(const WorldState& a, const WorldState& b) {
  return std::equal(a.types.begin(), a.types.end(), b.types.begin(), b.types.end(),
                    [](const WorldState::Type& x, const WorldState::Type& y) {
                      return x.category == y.category && x.name == y.name;
                    });
}

// The part `base` has, unless the change left it as it was (`other` agrees)
// and it is still there `now`.
template <typename Part>
const Part& Choose(const Part* base, const Part* other, const Part* now) {
  if (now != nullptr && (base == nullptr || (other != nullptr && *base == *other))) return *now;
  return *base;
}

// Settings of the document, not of the world an edit makes.
bool Kept(KeywordId id) {
  return id == kw::autorun || id == kw::talvex_ver || id == kw::student_lesson;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The id an object's line gives it ("id 7"), skipping quoted texts; -1 if none.
long ObjectId(const std::string& line) {
  bool previousWasId = false;
  for (size_t k = 0; k < line.size();) {
    if (line[k] == ' ') {
      ++k;
      continue;
    }
    size_t end = line[k] == '"' ? line.find('"', k + 1) : line.find(' ', k);
    end = end == std::string::npos ? line.size() : end + (line[k] == '"' ? 1 : 0);
    const std::string word = line.substr(k, end - k);
    if (previousWasId) return std::strtol(word.c_str(), nullptr, 10);
    previousWasId = word == "id";
    k = end;
  }
  return -1;
}

std::vector<long> ObjectIds(const std::vector<std::string>& lines) {
  std::vector<long> ids;
  for (const std::string& line : lines) ids.push_back(ObjectId(line));
  return ids;
}

// Lines that give a type its target objects. Objects keep their ids, so
// those still there are changed in place (moving ones may keep moving) and
// new ones after them are made; only when objects must go, or come back
// among others, are they all deleted and made again. Returns whether they were.
bool RestoreObjects(const WorldState::Type& type, const std::vector<std::string>& had,
                    std::vector<std::string>& lines) {
  const std::vector<std::string>& wanted = type.objects;
  const std::vector<long> hadIds = ObjectIds(had), wantedIds = ObjectIds(wanted);
  const bool keep = hadIds.size() <= wantedIds.size() &&
                    std::equal(hadIds.begin(), hadIds.end(), wantedIds.begin()) &&
                    std::find(hadIds.begin(), hadIds.end(), -1) == hadIds.end();
  if (!keep) {
    lines.push_back("del_objs " + Quoted(type.name));
    lines.insert(lines.end(), wanted.begin(), wanted.end());
    return true;
  }
  for (size_t k = 0; k < wanted.size(); ++k) {
    if (k >= had.size()) {
      lines.push_back(wanted[k]);
    } else if (had[k] != wanted[k]) {
      lines.push_back("change " + wanted[k]);
    }
  }
  return false;
}

}  // namespace

WorldState RestoreTarget(const WorldState& base, const WorldState& other, const WorldState& now) {
  WorldState target;
  for (const WorldState::Setting& setting : now.settings) {
    const WorldState::Setting* b = base.FindSetting(setting.id);
    target.settings.push_back(Kept(setting.id) || b == nullptr
                                  ? setting
                                  : Choose(b, other.FindSetting(setting.id), &setting));
  }
  target.size = Choose(&base.size, &other.size, &now.size);

  // The list of types is itself a part: what `base` has if the change made
  // or deleted types, otherwise what is there now.
  const WorldState& order = SameTypeOrder(base, other) ? now : base;
  for (const WorldState::Type& listed : order.types) {
    const WorldState::Type* b = base.FindType(listed.name);
    const WorldState::Type* o = other.FindType(listed.name);
    const WorldState::Type* n = now.FindType(listed.name);
    WorldState::Type& type = target.types.emplace_back(listed);
    type.line = Choose(b != nullptr ? &b->line : nullptr, o != nullptr ? &o->line : nullptr,
                       n != nullptr ? &n->line : nullptr);
    type.objects =
        Choose(b != nullptr ? &b->objects : nullptr, o != nullptr ? &o->objects : nullptr,
               n != nullptr ? &n->objects : nullptr);
  }
  for (const WorldState::Interaction& listed : order.interactions) {
    const auto* b = base.FindInteraction(listed.type1, listed.type2);
    const auto* o = other.FindInteraction(listed.type1, listed.type2);
    const auto* n = now.FindInteraction(listed.type1, listed.type2);
    target.interactions.push_back(Choose(b != nullptr ? b : n, o, n));
  }
  return target;
}

std::vector<std::string> RestoreCommands(const WorldState& now, const WorldState& target,
                                         bool running) {
  std::vector<std::string> lines;
  for (const WorldState::Setting& setting : target.settings) {
    const WorldState::Setting* had = now.FindSetting(setting.id);
    if (!Kept(setting.id) && had != nullptr && had->line != setting.line) {
      lines.push_back(setting.line);
    }
  }
  if (target.size != now.size) lines.push_back(target.size);

  // A new type goes after the types of its kind, so within each kind the
  // types from the first that differs on are deleted and made again.
  std::set<std::string> remade;
  std::vector<std::string> deletions;
  for (int category = 0;; ++category) {
    std::vector<const WorldState::Type*> had, wanted;
    bool any = false;
    for (const auto& type : now.types) {
      if (type.category == category) had.push_back(&type);
      any |= type.category >= category;
    }
    for (const auto& type : target.types) {
      if (type.category == category) wanted.push_back(&type);
      any |= type.category >= category;
    }
    if (!any) break;
    size_t same = 0;
    while (same < had.size() && same < wanted.size() && had[same]->name == wanted[same]->name) {
      ++same;
    }
    for (size_t k = same; k < had.size(); ++k)
      deletions.push_back("deltype " + Quoted(had[k]->name));
    for (size_t k = same; k < wanted.size(); ++k) remade.insert(wanted[k]->name);
  }
  lines.insert(lines.end(), deletions.begin(), deletions.end());

  bool objectsGo = false;
  std::vector<std::string> building;
  for (const WorldState::Type& type : target.types) {
    const WorldState::Type* had = remade.count(type.name) != 0 ? nullptr : now.FindType(type.name);
    if (had == nullptr || had->line != type.line) building.push_back(type.line);
    if (had == nullptr) {
      building.insert(building.end(), type.objects.begin(), type.objects.end());
    } else if (had->objects != type.objects) {
      objectsGo |= RestoreObjects(type, had->objects, building);
    }
  }
  if (objectsGo && running) lines.push_back("stop");
  lines.insert(lines.end(), building.begin(), building.end());

  for (const WorldState::Interaction& interaction : target.interactions) {
    const auto* had = now.FindInteraction(interaction.type1, interaction.type2);
    const bool untouched = had != nullptr && had->line == interaction.line &&
                           remade.count(interaction.type1) == 0 &&
                           remade.count(interaction.type2) == 0;
    if (!untouched) lines.push_back(interaction.line);
  }
  return lines;
}

}  // namespace talvex
