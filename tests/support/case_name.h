#pragma once

#include <string>

namespace talvex::testing {

// Names each case of a parameterised suite by the `name` of its row.
struct CaseName {
  template <class TestParamInfo>
  std::string operator()(const TestParamInfo& testCase) const {
    return std::string(testCase.param.name);
  }
};

}  // namespace talvex::testing
