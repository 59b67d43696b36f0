// Opting out of power throttling while clicking, over a fake of the
// process-wide switch that keeps the state the system would keep. Whether
// a real system honours it (Windows 11 with the windows minimised) only
// Windows shows; under Wine the end-to-end tests show that clicking runs
// whatever the call answers.

#include "runtime/power_throttling.h"

#include "fakes/fake_throttling_platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pelvrin::ThrottlingOptOut;
using pelvrin::ThrottlingPlatform;

constexpr unsigned kSpeed = ThrottlingPlatform::kExecutionSpeed;
constexpr unsigned kTimer = ThrottlingPlatform::kTimerResolution;

using FakeThrottling = pelvrin::fakes::FakeThrottlingPlatform;

struct Case {
  const char* what;
  bool has_call;
  unsigned refused;
  unsigned while_clicking;     // the process's state while clicking
  std::vector<unsigned> calls;  // F10 then F11
};

TEST(ThrottlingOptOut, ClickingOptsOutAndStoppingGivesTheDefaultBack) {
  const std::vector<Case> cases = {
      {"the system has the call", true, 0, kSpeed | kTimer, {kSpeed | kTimer, 0}},
      {"the timer flag refused: speed alone", true, kTimer, kSpeed, {kSpeed | kTimer, kSpeed, 0}},
      {"both refused: nothing to undo", true, kSpeed | kTimer, 0, {kSpeed | kTimer, kSpeed}},
      {"a system without the call", false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    FakeThrottling platform;
    platform.has_call = c.has_call;
    platform.refused_kinds = c.refused;
    ThrottlingOptOut opt_out(platform);
    opt_out.set_clicking(true);
    EXPECT_EQ(platform.state, c.while_clicking) << c.what;
    opt_out.set_clicking(false);
    EXPECT_EQ(platform.state, 0u) << c.what;
    EXPECT_EQ(platform.calls, c.calls) << c.what;
  }
}

// F10 pressed again, or a second timer written while one runs, calls
// nothing more; exit while clicking gives the default back.
TEST(ThrottlingOptOut, RepeatedStartsCallOnceAndExitEndsTheOptOut) {
  FakeThrottling platform;
  {
    ThrottlingOptOut opt_out(platform);
    opt_out.set_clicking(true);
    opt_out.set_clicking(true);
    EXPECT_EQ(platform.calls.size(), 1u);
    EXPECT_EQ(platform.state, kSpeed | kTimer);
  }
  EXPECT_EQ(platform.state, 0u);
  EXPECT_EQ(platform.calls, (std::vector<unsigned>{kSpeed | kTimer, 0}));
}

}  // namespace
