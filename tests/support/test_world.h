#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/invariants.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "model/obj_type.h"
#include "model/quantity.h"
#include "model/sim_object.h"
#include "platform/scripted_ui_host.h"

namespace talvex::testing {

// A world with a scripted host, fresh random sequence and helpers to run
// command lines and read what they added to the console.
class TestWorld : public ::testing::Test {
 protected:
  TestWorld() {
    ResetRandom();
    sim = std::make_unique<CSim>(&host);
  }

  // Runs each line as a user command; returns the OR of the statuses.
  Status Run(std::initializer_list<std::string_view> lines) {
    Status status = kOk;
    for (std::string_view line : lines) status |= sim->RunCommand(line);
    return status;
  }
  Status Run(std::string_view line) { return sim->RunCommand(line); }

  // The history entries added since the last call, messages prefixed with "! ".
  std::vector<std::string> NewEntries() {
    std::vector<std::string> entries;
    const auto& history = sim->History().Entries();
    for (size_t k = m_seen; k < history.size(); ++k) {
      entries.push_back((history[k].kind == HistoryKind::Message ? "! " : "") + history[k].text);
    }
    m_seen = history.size();
    return entries;
  }

  template <typename T>
  T* Object(std::string_view typeName, long id) {
    CObjType* type = sim->FindType(typeName);
    return type == nullptr ? nullptr : static_cast<T*>(type->FindObject(id));
  }

  template <typename T>
  T* Type(std::string_view name) {
    return static_cast<T*>(sim->FindType(name));
  }

  // A quantity's value by name (0, with a failure, when there is none).
  double Value(const std::string& name) {
    const Quantity* q = sim->Quantities().Find(name);
    EXPECT_NE(q, nullptr) << name;
    return q != nullptr ? q->Value() : 0;
  }
  int Count(const char* typeName) { return sim->FindType(typeName)->ObjectCount(); }

  void ExpectConsistent() { EXPECT_EQ(CheckInvariants(*sim), ""); }

  ScriptedUiHost host;
  std::unique_ptr<CSim> sim;

 private:
  size_t m_seen = 0;
};

}  // namespace talvex::testing
