#include "script/scripted.h"

#include "script/tokenizer.h"

namespace talvex {

Status CScripted::WriteParams(std::string& line) const {
  Status status = kOk;
  ParamValue value;
  for (const ParamDesc& desc : GetParamTable()) {
    if (desc.role != Role::Parameter) continue;
    if (GetParamValue(desc.id, value) != kOk) {
      status = kError;
      continue;
    }
    line += desc.name;
    line += ' ';
    line += FormatValue(desc.type, value);
  }
  return status;
}

Status CScripted::ReadParams(std::string_view&, std::string&) { return kOk; }

Status CScripted::GetParamValue(KeywordId, ParamValue&) const { return kError; }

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
