// A kept copy of unsaved work is offered back as the lesson only when it
// reads back whole: anything less, saved under the lesson's name, would
// destroy the lesson it was kept to protect.
#include "session/kept_copy.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "support/saved_text.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class KeptCopy : public testing::TestWorld {};

TEST_F(KeptCopy, AWholeCopyReadsBackAndLeavesTheRandomSequenceAsItWas) {
  Run({"objtype mol name A",
       "fillmol A left 0.2 top 1.8 right 2.8 bottom 0.2 speed_fixed 300 "
       "direction_random",
       "objtype monitor name M", "monitor M xleft 0.5 xright 2 ytop 1.5 ybottom 0.5"});
  const std::string copy = testing::Saved(*sim);
  const RandomSnapshot before = SaveRandom();
  EXPECT_TRUE(KeptCopyReadsWhole(copy));
  EXPECT_TRUE(SaveRandom() == before);
}

TEST_F(KeptCopy, GarbageACutCopyAndAnotherVersionsLinesDoNotReadBack) {
  Run({"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0"});
  const std::string copy = testing::Saved(*sim);
  const std::string cases[] = {
      "",
      "\x89PNG\r\n\x1a\n garbage \x01\x02",
      "qwertyuiop asdf; zxcv;",
      copy.substr(0, copy.size() / 2),            // cut short
      copy.substr(0, copy.rfind("end_history")),  // history never closed
      "begin_state;\nfuture_keyword 3;\nend_state;\nbegin_history;\nend_history;\n",
      "begin_state;\nobjtype mol name A warp 9;\nend_state;\nbegin_history;\nend_history;\n",
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(KeptCopyReadsWhole(bytes)) << bytes;
}

}  // namespace
}  // namespace talvex
