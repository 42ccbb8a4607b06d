/*
 * Stores the upper triangle of a symmetric type-by-type matrix in one flat vector, together with
 * the prototypes its entries are cloned from. A position depends on the number of types, so
 * inserting or removing a type builds a new vector and moves each surviving interaction to its new
 * place. m_typeCount must change together with m_table, because lookups compute positions from it.
 */
#include "engine/interaction_table.h"

#include <algorithm>

#include "engine/kind_catalog.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "script/check.h"

namespace talvex {
namespace {

// Position of the interaction (i, j), i <= j, in a table for n types.
size_t TablePosition(int i, int j, int n) {
  // Row i follows rows of n, n - 1, ... entries. For n = 3, (1,2) gives 2 + (6 - 1 - 1) * 1 / 2 =
  // 4. One of the two factors is even, so the division is exact.
  const int position = j + (2 * n - i - 1) * i / 2;
  return static_cast<size_t>(position);
}

}  // namespace

InteractionTable::InteractionTable(CSim* sim) {
  const KindCatalog& catalog = InstalledKindCatalog();
  for (int id = 0; id < kGallerySize; ++id)
    m_gallery[static_cast<size_t>(id)] = catalog.makePrototype(sim, id);
}

InteractionTable::~InteractionTable() {
  for (auto& prototype : m_gallery) prototype.reset();
  Clear();
}

void InteractionTable::Clear() {
  while (!m_table.empty()) m_table.pop_back();
  m_typeCount = 0;
}

// The first default in gallery order wins, with the categories compared in the order given; if
// none matches, prototype 0 is cloned.
std::unique_ptr<CInteraction> InteractionTable::DefaultFor(int category1, int category2) const {
  for (const auto& prototype : m_gallery) {
    const InteractionTraits& traits = prototype->Traits();
    if (traits.isDefault && traits.category1 == category1 && traits.category2 == category2) {
      return prototype->Clone();
    }
  }
  return m_gallery[0]->Clone();
}

void InteractionTable::InsertType(const std::vector<std::unique_ptr<CObjType>>& types, int a) {
  const int n = m_typeCount;  // types before the insertion
  std::vector<std::unique_ptr<CInteraction>> table(static_cast<size_t>((n + 1) * (n + 2) / 2));
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j) {
      // Types from a onwards move up by one: with n = 2 and a = 1, the old pair (0,1) becomes
      // (0,2).
      const int newI = i >= a ? i + 1 : i;
      const int newJ = j >= a ? j + 1 : j;
      table[TablePosition(newI, newJ, n + 1)] = std::move(m_table[TablePosition(i, j, n)]);
    }
  }
  // Fills the n + 1 places left empty by the move, the new type paired with itself among them.
  for (int i = 0; i <= n; ++i) {
    const int first = std::min(i, a), second = std::max(i, a);
    CObjType* type1 = types[static_cast<size_t>(first)].get();
    CObjType* type2 = types[static_cast<size_t>(second)].get();
    std::unique_ptr<CInteraction> interaction = DefaultFor(type1->Category(), type2->Category());
    interaction->SetTypes(type1, type2);
    table[TablePosition(first, second, n + 1)] = std::move(interaction);
  }
  m_table = std::move(table);
  m_typeCount = n + 1;
}

void InteractionTable::RemoveType(int a) {
  const int n = m_typeCount;  // types before the removal
  std::vector<std::unique_ptr<CInteraction>> table(static_cast<size_t>((n - 1) * n / 2));
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j) {
      if (i == a || j == a) continue;
      // Types after a move down by one, which keeps i <= j: with n = 3 and a = 1, the pair (0,2)
      // becomes (0,1).
      const int newI = i > a ? i - 1 : i;
      const int newJ = j > a ? j - 1 : j;
      table[TablePosition(newI, newJ, n - 1)] = std::move(m_table[TablePosition(i, j, n)]);
    }
  }
  m_table = std::move(table);  // the interactions of row and column a are deleted here
  m_typeCount = n - 1;
}

CInteraction* InteractionTable::At(int i, int j) const {
  if (i > j) std::swap(i, j);
  // After the swap i is the smaller index and j the larger, so these two tests cover both bounds
  // for both.
  if (i < 0 || j >= m_typeCount) return nullptr;
  return m_table[TablePosition(i, j, m_typeCount)].get();
}

void InteractionTable::Set(int i, int j, std::unique_ptr<CInteraction> interaction) {
  if (i > j) std::swap(i, j);
  TALVEX_CHECK(i >= 0 && j < m_typeCount, "interaction outside the table");
  m_table[TablePosition(i, j, m_typeCount)] = std::move(interaction);
}

CInteraction* InteractionTable::Prototype(int galleryId) const {
  if (galleryId < 0 || galleryId >= kGallerySize) return nullptr;
  return m_gallery[static_cast<size_t>(galleryId)].get();
}

CInteraction* InteractionTable::Prototype(std::string_view name) const {
  for (const auto& prototype : m_gallery) {
    if (name == prototype->Name()) return prototype.get();
  }
  return nullptr;
}

}  // namespace talvex
