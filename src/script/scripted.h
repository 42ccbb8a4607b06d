#pragma once

#include <string>
#include <string_view>

#include "script/param_desc.h"
#include "script/status.h"

namespace talvex {

// Anything that is read from and written to the command language: the world,
// interactions, object types and objects.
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
  virtual Status ReadParams(std::string_view& src, std::string& msgs);
  virtual ParamTable GetParamTable() const = 0;
  // Puts the value of parameter id into value; 3 for an id the class lacks.
  virtual Status GetParamValue(KeywordId id, ParamValue& value) const;
  // Registers the entity's named quantities; called once after it joined the world.
  virtual void RegisterQuantities() {}

  // The keyword layer applied with this class's own table.
  Status ParseKeyword(std::string_view& src, std::string& msgs, KeywordId& id, ParamValue& value,
                      const ParamDesc** desc = nullptr) const;
  bool ScanForKeyword(std::string_view text, KeywordId id, ParamValue& value) const;
};

// Appends "confused near: " and the unread rest of the line; returns kError.
Status ConfusedNear(std::string& msgs, std::string_view rest);

}  // namespace talvex
