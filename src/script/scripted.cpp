/*
 * Moves values between command text and the fields of a scripted object, guided by the object's
 * own keyword table. Reading goes through ReadKeywords, which parses one keyword at a time and
 * either stores its value with StoreField or hands it to the virtual ReadKeyword. Writing goes
 * through WriteParams, which fetches each parameter with GetParamValue, from the bound field or
 * else from GetKeywordValue, and appends its text.
 */
#include "script/scripted.h"

#include "script/tokenizer.h"

namespace talvex {

void StoreField(const ParamDesc& desc, CScripted& owner, const ParamValue& value) {
  // desc.field must not be null, which the callers check first. The casts below rely on desc.type
  // matching the real type of the field; Param derives it from the member, while a row written by
  // hand has to get it right itself.
  void* field = desc.field(owner);
  switch (desc.type) {
    case ValueType::Double: *static_cast<double*>(field) = value.d; break;
    case ValueType::String: *static_cast<std::string*>(field) = value.s; break;
    case ValueType::Byte: *static_cast<uint8_t*>(field) = value.b; break;
    case ValueType::Int: *static_cast<int32_t*>(field) = value.i; break;
    case ValueType::Long: *static_cast<long*>(field) = value.l; break;
    case ValueType::None: break;
  }
}

void LoadField(const ParamDesc& desc, const CScripted& owner, ParamValue& value) {
  // Reading a field does not change the owner; the accessor serves both ways.
  const void* field = desc.field(const_cast<CScripted&>(owner));
  switch (desc.type) {
    case ValueType::Double: value.d = *static_cast<const double*>(field); break;
    case ValueType::String: value.s = *static_cast<const std::string*>(field); break;
    case ValueType::Byte: value.b = *static_cast<const uint8_t*>(field); break;
    case ValueType::Int: value.i = *static_cast<const int32_t*>(field); break;
    case ValueType::Long: value.l = *static_cast<const long*>(field); break;
    case ValueType::None: break;
  }
}

Status CScripted::WriteParams(std::string& line) const {
  Status status = kOk;
  ParamValue value;
  for (const ParamDesc& desc : GetParamTable()) {
    if (desc.role != Role::Parameter) continue;
    if (GetParamValue(desc.id, value) != kOk) {
      status = kError;
      // Goes on with the next row, so one failed fetch does not cost the line its remaining
      // parameters.
      continue;
    }
    line += desc.name;
    line += ' ';
    line += FormatValue(desc.type, value);
  }
  return status;
}

Status CScripted::ReadKeywords(std::string_view& src, std::string& msgs, KeywordSet* given) {
  ParamValue value;
  KeywordId id = kw::nothing_left;
  const ParamDesc* desc = nullptr;
  Status status = ParseKeyword(src, msgs, id, value, &desc);
  while (id != kw::nothing_left && status != kError) {
    if (desc == nullptr) {
      status |= ConfusedNear(msgs, src);
    } else if (desc->field != nullptr && !desc->readByCode) {
      StoreField(*desc, *this, value);
    } else {
      status |= ReadKeyword(*desc, value, src, msgs);
    }
    // Leaves before the id is recorded, so given holds keywords whose reading succeeded, including
    // those clipped with a warning.
    if (status == kError) break;
    if (given != nullptr) given->Add(id);
    // ParseKeyword leaves desc alone when it matches no row, so the previous keyword's row must be
    // cleared first.
    desc = nullptr;
    status |= ParseKeyword(src, msgs, id, value, &desc);
  }
  return status;
}

Status CScripted::ReadKeyword(const ParamDesc&, const ParamValue&, std::string_view& src,
                              std::string& msgs) {
  return ConfusedNear(msgs, src);
}

Status CScripted::GetParamValue(KeywordId id, ParamValue& value) const {
  const ParamDesc* desc = FindDesc(GetParamTable(), id);
  // readByCode plays no part here: it changes how a keyword is read, while the field still holds
  // the value to be written.
  if (desc != nullptr && desc->field != nullptr) {
    LoadField(*desc, *this, value);
    return kOk;
  }
  return GetKeywordValue(id, value);
}

Status CScripted::GetKeywordValue(KeywordId, ParamValue&) const { return kError; }

Status CScripted::ParseKeyword(std::string_view& src, std::string& msgs, KeywordId& id,
                               ParamValue& value, const ParamDesc** desc) const {
  return talvex::ParseKeyword(GetParamTable(), src, msgs, id, value, desc);
}

bool CScripted::ScanForKeyword(std::string_view text, KeywordId id, ParamValue& value) const {
  return talvex::ScanForKeyword(GetParamTable(), text, id, value);
}

Status ConfusedNear(std::string& msgs, std::string_view rest) {
  msgs += "confused near: ";
  msgs += rest;
  return kError;
}

}  // namespace talvex
