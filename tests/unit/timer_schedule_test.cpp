// The timers' catch-up arithmetic, driven by a fake microsecond clock.

#include "runtime/timer_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/time.h>
#endif

namespace {

using pelvrin::TimerSchedule;

struct RateCase {
  std::int32_t period_ms;
  std::vector<std::int64_t> tick_gaps_us;  // cycled
};

void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.period_ms << " ms period, tick gaps";
  for (std::int64_t gap : c.tick_gaps_us) *os << ' ' << gap << " us";
}

class TimerScheduleRate : public ::testing::TestWithParam<RateCase> {};

// Whatever the platform's tick spacing, after every tick the number of events
// raised equals the number of whole periods since the period was written: no
// event lost, none early, no drift.
TEST_P(TimerScheduleRate, EventsSoFarAreTheWholePeriodsSinceTheWrite) {
  const RateCase& c = GetParam();
  const std::int64_t start = 864'000'000'005;  // the clock has run for ten days
  TimerSchedule schedule;
  ASSERT_TRUE(schedule.set_period(c.period_ms, start));

  const std::int64_t period_us = std::int64_t{c.period_ms} * 1000;
  std::int64_t now = start;
  std::int64_t total = 0;
  for (int i = 0; i < 200'000; ++i) {
    now += c.tick_gaps_us[i % c.tick_gaps_us.size()];
    total += schedule.take_due(now);
    ASSERT_EQ(total, (now - start) / period_us) << "tick " << i << " at +" << now - start;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerScheduleRate,
    ::testing::Values(RateCase{1, {10'000}}, RateCase{1, {15'600}}, RateCase{1, {15'625}},
                      RateCase{7, {10'000}}, RateCase{10, {15'600}},
                      RateCase{1, {9'800, 10'200, 15'600, 31'200, 1'000, 0}},
                      RateCase{30'000, {15'600}}));

TEST(TimerSchedule, CountsExactlyPerTickAtOneMillisecond) {
  struct Case {
    std::int64_t tick_gap_us;
    std::vector<std::int64_t> counts;
  };
  // 15.6 ms ticks give 15 or 16 events each; 10 ms ticks exactly 10.
  for (const Case& c : {Case{10'000, {10, 10, 10, 10, 10}},
                        Case{15'600, {15, 16, 15, 16, 16, 15, 16, 15, 16, 16}}}) {
    TimerSchedule schedule;
    schedule.set_period(1, 0);
    std::vector<std::int64_t> counts;
    for (std::size_t i = 1; i <= c.counts.size(); ++i) {
      counts.push_back(schedule.take_due(static_cast<std::int64_t>(i) * c.tick_gap_us));
    }
    EXPECT_EQ(counts, c.counts) << "tick gap " << c.tick_gap_us;
  }
}

TEST(TimerSchedule, FirstEventIsDueOnePeriodAfterTheWrite) {
  TimerSchedule schedule;
  EXPECT_TRUE(schedule.set_period(10, 1'000));
  EXPECT_EQ(schedule.take_due(10'999), 0);
  EXPECT_EQ(schedule.take_due(11'000), 1);
  EXPECT_EQ(schedule.take_due(11'000), 0);
  EXPECT_EQ(schedule.take_due(20'999), 0);
  EXPECT_EQ(schedule.take_due(21'000), 1);
}

TEST(TimerSchedule, StartsStopped) {
  TimerSchedule schedule;
  EXPECT_FALSE(schedule.running());
  EXPECT_EQ(schedule.period(), 0);
  EXPECT_EQ(schedule.take_due(1'000'000'000), 0);
}

TEST(TimerSchedule, WritingTheSamePeriodKeepsTheSchedule) {
  TimerSchedule schedule;
  ASSERT_TRUE(schedule.set_period(10, 0));
  EXPECT_EQ(schedule.take_due(7'000), 0);
  EXPECT_FALSE(schedule.set_period(10, 7'000));
  EXPECT_EQ(schedule.take_due(10'000), 1);  // not 17'000
  EXPECT_EQ(schedule.period(), 10);
  EXPECT_TRUE(schedule.running());
}

TEST(TimerSchedule, ChangingThePeriodRestartsFromTheWrite) {
  TimerSchedule schedule;
  schedule.set_period(10, 0);
  EXPECT_EQ(schedule.take_due(25'000), 2);
  EXPECT_TRUE(schedule.set_period(7, 26'000));
  EXPECT_EQ(schedule.period(), 7);
  EXPECT_EQ(schedule.take_due(30'000), 0);  // the old schedule's event is gone
  EXPECT_EQ(schedule.take_due(32'999), 0);
  EXPECT_EQ(schedule.take_due(33'000), 1);
  EXPECT_EQ(schedule.take_due(54'000), 3);
}

TEST(TimerSchedule, ZeroStopsAndNegativeCountsAsZero) {
  struct Case {
    std::int32_t stop_with;
  };
  for (const Case& c : {Case{0}, Case{-1}, Case{-30'000}}) {
    TimerSchedule schedule;
    schedule.set_period(5, 0);
    EXPECT_TRUE(schedule.set_period(c.stop_with, 3'000)) << c.stop_with;
    EXPECT_FALSE(schedule.running());
    EXPECT_EQ(schedule.period(), 0);
    EXPECT_EQ(schedule.take_due(1'000'000), 0);
    // Stopped already: another zero or negative write changes nothing.
    EXPECT_FALSE(schedule.set_period(0, 4'000));
    EXPECT_FALSE(schedule.set_period(-7, 4'000));
    // Restarting counts from the new write, not from the first one.
    EXPECT_TRUE(schedule.set_period(5, 10'000));
    EXPECT_EQ(schedule.take_due(14'999), 0);
    EXPECT_EQ(schedule.take_due(15'000), 1);
  }
}

struct StallCase {
  const char* what;
  std::int32_t period_ms;
  std::int64_t late_us;  // how late the tick is after the first due period
  std::int64_t due;
};

void PrintTo(const StallCase& c, std::ostream* os) { *os << c.what; }

class TimerScheduleStall : public ::testing::TestWithParam<StallCase> {};

// Lateness below 50 ms is the ordinary catch-up of a late wake-up or of a
// window timer: every period is raised. From 50 ms on it is a stall: the
// periods missed are dropped and one event is raised, and the schedule goes
// on on its own grid from the first boundary after the tick, so the next
// event is less than a period away and the one after a whole period.
TEST_P(TimerScheduleStall, AStallRaisesOneEventAndKeepsThePhase) {
  const StallCase& c = GetParam();
  const std::int64_t period_us = std::int64_t{c.period_ms} * 1000;
  TimerSchedule schedule;
  schedule.set_period(c.period_ms, 0);
  const std::int64_t tick = period_us + c.late_us;
  EXPECT_EQ(schedule.take_due(tick), c.due);
  const std::int64_t next = (tick / period_us + 1) * period_us;
  EXPECT_EQ(schedule.next_due(), next);
  EXPECT_EQ(schedule.take_due(next - 1), 0);
  EXPECT_EQ(schedule.take_due(next), 1);
  EXPECT_EQ(schedule.take_due(next + period_us), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerScheduleStall,
    ::testing::Values(StallCase{"1 ms, a window-timer tick late", 1, 15'625, 16},
                      StallCase{"1 ms, two clock ticks late", 1, 31'300, 32},
                      StallCase{"1 ms, just short of a stall", 1, 49'999, 50},
                      StallCase{"1 ms, exactly a stall", 1, 50'000, 1},
                      StallCase{"1 ms, held still 0.3 s", 1, 300'400, 1},
                      StallCase{"1 ms, held still 2 s", 1, 2'000'700, 1},
                      StallCase{"5 ms, held still 0.3 s", 5, 301'000, 1},
                      StallCase{"20 ms, one period late", 20, 20'000, 2},
                      StallCase{"20 ms, 2.5 periods late", 20, 50'000, 1},
                      StallCase{"1000 ms, held still 2 s", 1000, 2'300'000, 1}));

// Events taken but not raised (a run that ended early) are due again.
TEST(TimerSchedule, GivenBackEventsAreDueAgain) {
  TimerSchedule schedule;
  schedule.set_period(2, 0);
  EXPECT_EQ(schedule.take_due(9'000), 4);
  schedule.give_back(3);
  EXPECT_EQ(schedule.take_due(9'000), 3);
  EXPECT_EQ(schedule.take_due(15'000), 3);  // 10, 12 and 14 ms
}

// A stall of any length costs a few steps: the due count comes from
// arithmetic, not from a walk over every period, which would take years on
// these stalls. The due counts after such stalls, as one line.
std::string raised_after_huge_stalls() {
  TimerSchedule fast;
  fast.set_period(1, 0);
  const std::int64_t far = (std::int64_t{1} << 62) / 1000 * 1000;  // on the 1 ms grid
  const long long a = fast.take_due(far);
  const long long b = fast.take_due(far + 999);
  const long long c = fast.take_due(far + 1'000);
  TimerSchedule slow;
  slow.set_period(30'000, 0);
  const long long d = slow.take_due(3'600'000'000);  // an hour
  const long long e = slow.take_due(3'629'999'999);
  const long long f = slow.take_due(3'630'000'000);
  return "raised " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
         ", " + std::to_string(d) + " " + std::to_string(e) + " " + std::to_string(f) + "\n";
}

constexpr const char kRaisedAfterHugeStalls[] = "raised 1 0 1, 1 0 1\n";

#ifndef _WIN32
// The checks run in a child process with a budget of processor time far
// above what they need, so such a walk fails the test at once instead of
// hanging it; processor time only counts while the child runs, so a busy
// machine does not make it fail.
[[noreturn]] void take_due_after_huge_stalls() {
  const itimerval budget{{0, 0}, {5, 0}};  // 5 s; when spent, the signal ends the process
  setitimer(ITIMER_PROF, &budget, nullptr);
  std::fputs(raised_after_huge_stalls().c_str(), stderr);
  std::_Exit(0);
}

TEST(TimerScheduleDeathTest, HugeStallsCostNothingExtra) {
  EXPECT_EXIT(take_due_after_huge_stalls(), ::testing::ExitedWithCode(0),
              std::string("^") + kRaisedAfterHugeStalls + "$");
}
#else
// Windows has no processor-time alarm: the checks run in the test process,
// and a walk runs into the test program's time limit of a minute instead.
TEST(TimerSchedule, HugeStallsCostNothingExtra) {
  EXPECT_EQ(raised_after_huge_stalls(), kRaisedAfterHugeStalls);
}
#endif

}  // namespace
