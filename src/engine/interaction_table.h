#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace talvex {

class CInteraction;
class CObjType;
class CSim;

// One interaction for every unordered pair of a world's types, (i, j) with
// i <= j stored at j + (2n - i - 1) i / 2, and the gallery of the seven
// interaction prototypes that new entries are cloned from. Owns both.
class InteractionTable {
 public:
  static constexpr int kGallerySize = 7;

  // Makes the gallery through the installed kind catalog.
  explicit InteractionTable(CSim* sim);
  ~InteractionTable();
  InteractionTable(const InteractionTable&) = delete;
  InteractionTable& operator=(const InteractionTable&) = delete;

  // types now holds a new type at index: gives it a row and column of the
  // default interactions of its category.
  void InsertType(const std::vector<std::unique_ptr<CObjType>>& types, int index);
  // Deletes the row and column of the type at index (the type list still holds it).
  void RemoveType(int index);
  void Clear();

  // Null when either index is out of range.
  CInteraction* At(int i, int j) const;
  // Replaces the interaction at (i, j); the old one is deleted.
  void Set(int i, int j, std::unique_ptr<CInteraction> interaction);
  int Count() const { return static_cast<int>(m_table.size()); }
  CInteraction* AtPosition(int position) const {
    return m_table[static_cast<size_t>(position)].get();
  }
  const std::vector<std::unique_ptr<CInteraction>>& All() const { return m_table; }

  CInteraction* Prototype(int galleryId) const;
  CInteraction* Prototype(std::string_view name) const;
  const std::array<std::unique_ptr<CInteraction>, kGallerySize>& Gallery() const {
    return m_gallery;
  }

 private:
  std::unique_ptr<CInteraction> DefaultFor(int category1, int category2) const;

  int m_typeCount = 0;
  std::vector<std::unique_ptr<CInteraction>> m_table;
  std::array<std::unique_ptr<CInteraction>, kGallerySize> m_gallery;
};

}  // namespace talvex
