#pragma once

#include <array>
#include <cstddef>

#include "script/keyword_ids.h"

namespace talvex {

// Object categories; also the keyword ids of the kind words.
enum Category : int {
  kMolecule = 0,
  kWall = 1,
  kPiston = 2,
  kMonitor = 3,
  kTextbox = 4,
  kGraph = 5,
  kSlider = 6,
};
inline constexpr int kCategoryCount = 7;

// What the world knows of a kind besides its code: one row per kind, in
// category order. A kind's classes come from the catalog's makers.
struct KindRow {
  Category category;
  KeywordId keyword;      // the kind word's id in every table
  const char* word;       // as commands and files spell it
  const char* nameBase;   // new types are proposed as nameBase1, nameBase2, ...
  const char* menuLabel;  // Object > New Type Of
  int menuOrder;          // place in the menus and in the command table
  // Place among the kinds whose types follow the world after every command
  // (monitors first: their records bring the quantities the others bind to);
  // -1 for kinds with nothing to follow.
  int syncOrder;
};

inline constexpr KindRow kKinds[kCategoryCount] = {
    {kMolecule, kw::mol, "mol", "molecule", "Molecule", 0, -1},
    {kWall, kw::wall, "wall", "wall", "Wall", 1, -1},
    {kPiston, kw::piston, "piston", "piston", "Piston", 2, -1},
    {kMonitor, kw::monitor, "monitor", "monitor", "Monitor", 4, 0},
    {kTextbox, kw::textbox, "textbox", "textbox", "Textbox", 3, 1},
    {kGraph, kw::graph, "graph", "graph", "Graph", 5, -1},
    {kSlider, kw::slider, "slider", "slider", "Slider", 6, 2},
};

namespace detail {
// Each row stands at its category, with its category's keyword id, and the
// menu places are 0..count-1, each once.
constexpr bool KindRowsAgree() {
  std::array<bool, kCategoryCount> placed{};
  for (int index = 0; index < kCategoryCount; ++index) {
    const KindRow& row = kKinds[index];
    if (row.category != index || row.keyword != index) return false;
    if (row.menuOrder < 0 || row.menuOrder >= kCategoryCount ||
        placed[static_cast<size_t>(row.menuOrder)])
      return false;
    placed[static_cast<size_t>(row.menuOrder)] = true;
  }
  return true;
}
constexpr int SyncedKindCount() {
  int count = 0;
  for (const KindRow& row : kKinds) count += row.syncOrder >= 0 ? 1 : 0;
  return count;
}
}  // namespace detail
static_assert(detail::KindRowsAgree(), "kind rows disagree with the categories or menu places");

// The categories in menu order.
constexpr std::array<Category, kCategoryCount> KindsInMenuOrder() {
  std::array<Category, kCategoryCount> order{};
  for (const KindRow& row : kKinds) order[static_cast<size_t>(row.menuOrder)] = row.category;
  return order;
}

// The categories whose types follow the world, in the order they do.
constexpr std::array<Category, detail::SyncedKindCount()> KindsInSyncOrder() {
  std::array<Category, detail::SyncedKindCount()> order{};
  for (const KindRow& row : kKinds) {
    if (row.syncOrder >= 0) order[static_cast<size_t>(row.syncOrder)] = row.category;
  }
  return order;
}

}  // namespace talvex
