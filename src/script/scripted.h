#pragma once

#include <bitset>
#include <initializer_list>
#include <string>
#include <string_view>

#include "script/param_desc.h"
#include "script/status.h"

namespace talvex {

// The keywords one line gave, for the checks a class makes after reading.
class KeywordSet {
 public:
  void Add(KeywordId id) {
    if (id >= 0 && id < kLimit) m_bits.set(static_cast<size_t>(id));
  }
  bool Has(KeywordId id) const {
    return id >= 0 && id < kLimit && m_bits.test(static_cast<size_t>(id));
  }

 private:
  static constexpr KeywordId kLimit = 256;
  std::bitset<kLimit> m_bits;
};

// Anything that is read from and written to the command language: the world,
// interactions, object types and objects. Its keyword table says what each
// keyword is; the reading, getting and writing of keywords bound to fields is
// done here once, and a class writes code only for keywords with behaviour.
class CScripted {
 public:
  CScripted() = default;
  CScripted(const CScripted&) = delete;
  CScripted& operator=(const CScripted&) = delete;
  virtual ~CScripted() = default;

  // Appends "name value " for every parameter (role 1) of the table, in table
  // order. Returns 3 when a parameter could not be fetched (it is left out).
  virtual Status WriteParams(std::string& line) const;
  // Reads keywords from src until it is used up or an error occurs.
  virtual Status ReadParams(std::string_view& src, std::string& msgs) {
    return ReadKeywords(src, msgs);
  }
  virtual ParamTable GetParamTable() const = 0;
  // Puts the value of parameter id into value; 3 for an id the class lacks.
  virtual Status GetParamValue(KeywordId id, ParamValue& value) const;
  // Registers the entity's named quantities; called once after it joined the world.
  virtual void RegisterQuantities() {}

  // The keyword layer applied with this class's own table.
  Status ParseKeyword(std::string_view& src, std::string& msgs, KeywordId& id, ParamValue& value,
                      const ParamDesc** desc = nullptr) const;
  bool ScanForKeyword(std::string_view text, KeywordId id, ParamValue& value) const;

 protected:
  // The read loop every class shares: a keyword bound to a field stores its
  // value there, any other goes to ReadKeyword; stops at the first error.
  // given, when passed, collects the keywords read.
  Status ReadKeywords(std::string_view& src, std::string& msgs, KeywordSet* given = nullptr);
  // A keyword with behaviour of its own; src holds the rest of the line. The
  // default refuses it with "confused near: " and the rest of the line.
  virtual Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                             std::string& msgs);
  // The value of a parameter with no bound field; 3 when the class has none.
  virtual Status GetKeywordValue(KeywordId id, ParamValue& value) const;
};

// A value put in for a keyword that a line left out, and the warning that says so.
template <class T>
struct Missing {
  KeywordId id;
  T* field;
  T fallback;
  const char* message;
};

// Supplies every row whose keyword was not given; kWarning when any was.
template <class T>
Status SupplyMissing(const KeywordSet& given, std::initializer_list<Missing<T>> rows,
                     std::string& msgs) {
  Status status = kOk;
  for (const Missing<T>& row : rows) {
    if (given.Has(row.id)) continue;
    *row.field = row.fallback;
    msgs += row.message;
    status |= kWarning;
  }
  return status;
}

// Appends "confused near: " and the unread rest of the line; returns kError.
Status ConfusedNear(std::string& msgs, std::string_view rest);

}  // namespace talvex
