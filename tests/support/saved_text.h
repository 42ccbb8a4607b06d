#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/sim.h"

namespace talvex::testing {

// The document a world saves, as text (written without a failure).
inline std::string Saved(const CSim& sim, bool asStudentLesson = false) {
  std::ostringstream text;
  EXPECT_EQ(sim.WriteScript(text, asStudentLesson), kOk);
  return text.str();
}

// The state section of saved text, up to its history.
inline std::string StateSection(const std::string& saved) {
  return saved.substr(0, saved.find("begin_history"));
}

}  // namespace talvex::testing
