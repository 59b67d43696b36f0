// Raising the timers' events, driven by a fake microsecond clock: the message
// loop's precise pass and the wait it computes, the platform window timer's
// ticks (with the early first tick Windows delivers), and the end of a run
// when a handler stops or changes its timer.

#include "runtime/timer_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using pelvrin::DueTimers;
using pelvrin::kNoDeadline;
using pelvrin::PeriodicTimer;

constexpr std::int64_t kStart = 864'000'000'005;  // the clock has run for ten days

// The message loop over a fake clock: it waits exactly as long as the timers
// ask (plus `late_us` of wake-up latency), then runs the precise pass. Returns
// the times at which slot 0 raised its events, relative to kStart.
std::vector<std::int64_t> run_loop(DueTimers& timers, std::int64_t until_us,
                                   std::int64_t late_us = 0) {
  std::vector<std::int64_t> raised;
  std::int64_t now = kStart;
  for (;;) {
    const std::int64_t wait = timers.wait_time(now);
    if (wait == kNoDeadline || now + wait > kStart + until_us) break;
    now += wait + late_us;
    timers.raise_precise_due(now, [&](std::size_t slot) {
      if (slot == 0) raised.push_back(now - kStart);
      return true;
    });
  }
  return raised;
}

class PreciseRhythm : public ::testing::TestWithParam<std::int32_t> {};

// Each event comes at the moment its period is due, counted from the write,
// one at a time: write + P, write + 2P, ... A non-precise 1 ms timer running
// beside it (the mirror) does not make the loop wake for it.
TEST_P(PreciseRhythm, TheLoopRaisesEachEventWhenItIsDue) {
  const std::int32_t period = GetParam();
  DueTimers timers;
  timers.add(true);
  timers.add(false);
  timers[0].set_period(period, kStart);
  timers[1].set_period(1, kStart - 300);

  const std::vector<std::int64_t> raised = run_loop(timers, std::int64_t{period} * 1000 * 50);
  ASSERT_EQ(raised.size(), 50u);
  for (std::size_t k = 0; k < raised.size(); ++k) {
    EXPECT_EQ(raised[k], std::int64_t{period} * 1000 * static_cast<std::int64_t>(k + 1)) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, PreciseRhythm,
                         ::testing::Values(1, 2, 5, 16, 20, 33, 1000, 30000));

TEST(DueTimers, TheWaitLastsUntilTheNextDuePreciseTimer) {
  struct Timer {
    bool precise;
    std::int32_t period_ms;
    std::int64_t written_at_us;
  };
  struct Case {
    const char* what;
    std::vector<Timer> timers;
    std::int64_t now_us;
    std::int64_t wait_us;
  };
  const std::vector<Case> cases = {
      {"no timer", {}, 0, kNoDeadline},
      {"stopped", {{true, 0, 0}}, 0, kNoDeadline},
      {"a non-precise timer only", {{false, 1, 0}}, 0, kNoDeadline},
      {"one due later", {{true, 20, 1'000}}, 5'000, 16'000},
      {"the earlier of two", {{true, 20, 0}, {true, 7, 3'000}}, 4'000, 6'000},
      {"the precise one beside a sooner non-precise", {{false, 1, 0}, {true, 20, 0}}, 500, 19'500},
      {"due exactly now", {{true, 5, 0}}, 5'000, 0},
      {"overdue", {{true, 5, 0}}, 12'000, 0},
  };
  for (const Case& c : cases) {
    DueTimers timers;
    for (const Timer& t : c.timers)
      timers[timers.add(t.precise)].set_period(t.period_ms, t.written_at_us);
    EXPECT_EQ(timers.wait_time(c.now_us), c.wait_us) << c.what;
  }
}

// Late wake-ups raise the events late, never early, and keep the count: a
// wake-up 3.5 periods late raises the periods that came due meanwhile.
TEST(DueTimers, ALateWakeUpCatchesUpWithoutLosingTheCount) {
  DueTimers timers;
  timers.add(true);
  timers[0].set_period(2, kStart);
  const std::vector<std::int64_t> raised = run_loop(timers, 200'000, 7'000);
  ASSERT_FALSE(raised.empty());
  // Each pass wakes 7 ms after the due time and raises what came due by then.
  std::int64_t last = 0;
  for (std::int64_t t : raised) {
    EXPECT_GE(t, last);
    last = t;
  }
  const std::int64_t due_by_last = raised.back() / 2'000;
  EXPECT_EQ(static_cast<std::int64_t>(raised.size()), due_by_last);
}

TEST(DueTimers, ThePassRaisesTheEarliestDueFirst) {
  DueTimers timers;
  timers.add(true);
  timers.add(true);
  timers.add(false);
  timers[0].set_period(10, 2'000);  // due at 12'000
  timers[1].set_period(10, 1'000);  // due at 11'000
  timers[2].set_period(1, 0);       // due, but not precise
  std::vector<std::size_t> order;
  timers.raise_precise_due(12'500, [&](std::size_t slot) {
    order.push_back(slot);
    return true;
  });
  EXPECT_EQ(order, (std::vector<std::size_t>{1, 0}));
}

TEST(DueTimers, PreciseBelowSeesOnlyRunningPreciseTimers) {
  DueTimers timers;
  timers.add(false);
  timers.add(true);
  timers[0].set_period(1, 0);  // the mirror: not precise
  EXPECT_FALSE(timers.precise_below(64));
  timers[1].set_period(100, 0);
  EXPECT_FALSE(timers.precise_below(64));
  timers[1].set_period(20, 0);
  EXPECT_TRUE(timers.precise_below(64));
  timers[1].set_period(0, 0);
  EXPECT_FALSE(timers.precise_below(64));
}

// What a handler does on one event of a run of 5 due events (a stall of 5
// periods), and how many of the run are raised.
struct RunCase {
  const char* what;
  int on_event;                // 1-based
  std::int32_t writes_period;  // -1: writes nothing, the window goes instead
  std::int64_t raised;
  std::int64_t next_due_us;    // afterwards (kNoDeadline: stopped)
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }

class RunOfEvents : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunOfEvents, AHandlerThatStopsOrChangesItsTimerEndsTheRun) {
  const RunCase& c = GetParam();
  for (bool by_platform_tick : {false, true}) {
    PeriodicTimer timer(true);
    timer.set_period(10, 0);
    const std::int64_t now = 50'000;  // 5 periods due
    int events = 0;
    bool window = true;
    auto raise = [&] {
      if (!window) return false;
      if (++events == c.on_event) {
        if (c.writes_period < 0) window = false;
        else timer.set_period(c.writes_period, now);
      }
      return true;
    };
    const std::int64_t raised = by_platform_tick ? (timer.on_platform_tick(now, raise), events)
                                                 : timer.raise_due(now, raise);
    EXPECT_EQ(raised, c.raised) << (by_platform_tick ? "platform tick" : "loop pass");
    EXPECT_EQ(timer.next_due(), c.next_due_us) << (by_platform_tick ? "platform tick" : "loop pass");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunOfEvents,
    ::testing::Values(RunCase{"nothing written", 0, 0, 5, 60'000},
                      RunCase{"writes 0 on the second", 2, 0, 2, kNoDeadline},
                      RunCase{"writes 0 on the first", 1, 0, 1, kNoDeadline},
                      RunCase{"writes the same period", 2, 10, 5, 60'000},
                      RunCase{"writes another period", 3, 7, 3, 57'000},
                      RunCase{"the window goes", 2, -1, 2, 60'000}));

// Windows' window timer as the platform runs it: the system clock ticks
// every 15.625 ms; SetTimer counts its interval (at least 10 ms) from the
// last clock tick before the call, and the WM_TIMER comes at the first
// clock tick at or after that; each later one counts from the tick that
// delivered the one before. So the first WM_TIMER can come up to a clock
// tick before write + interval. (Wine's window timers are not quantised
// this way: only Windows shows it.)
class FakeWindowTimer {
 public:
  static constexpr std::int64_t kClockTick = 15'625;

  void set(std::int64_t now_us, std::int32_t interval_ms) {
    interval_us_ = std::max<std::int64_t>(interval_ms, 10) * 1000;
    expiry_ = last_clock_tick(now_us) + interval_us_;
  }
  std::int64_t next_delivery() const { return first_clock_tick_from(expiry_); }
  void delivered(std::int64_t at_us) { expiry_ = at_us + interval_us_; }

 private:
  static std::int64_t last_clock_tick(std::int64_t t) { return t / kClockTick * kClockTick; }
  static std::int64_t first_clock_tick_from(std::int64_t t) {
    return (t + kClockTick - 1) / kClockTick * kClockTick;
  }
  std::int64_t interval_us_ = 0;
  std::int64_t expiry_ = 0;
};

// The timer driven by the window timer alone (a modal loop of the system, or
// a timer that is not precise): the times of its first `count` events.
std::vector<std::int64_t> events_on_window_timer(std::int32_t period, std::int64_t written_at,
                                                 int count) {
  PeriodicTimer timer(false);
  FakeWindowTimer platform;
  timer.set_period(period, written_at);
  platform.set(written_at, timer.platform_interval());
  std::vector<std::int64_t> events;
  for (int ticks = 0; static_cast<int>(events.size()) < count && ticks < 10'000; ++ticks) {
    const std::int64_t now = platform.next_delivery();
    platform.delivered(now);
    const std::int32_t rearm = timer.on_platform_tick(now, [&] {
      events.push_back(now);
      return true;
    });
    if (rearm > 0) platform.set(now, rearm);
  }
  return events;
}

// Fed the platform's early first tick, the first event still comes one
// period after the write (within a clock tick), not a whole period later,
// and every later event comes at or after its due time, none lost.
TEST(PeriodicTimer, AnEarlyFirstWindowTimerTickDoesNotDelayTheFirstEventByAPeriod) {
  for (std::int32_t period : {20, 33, 700, 1000, 30000}) {
    // Written 15 ms after a clock tick: the platform counts from that tick.
    const std::int64_t written = FakeWindowTimer::kClockTick * 1000 + 15'000;
    const std::vector<std::int64_t> events = events_on_window_timer(period, written, 10);
    ASSERT_GE(events.size(), 10u) << period;
    const std::int64_t period_us = std::int64_t{period} * 1000;
    EXPECT_GE(events[0], written + period_us) << period;
    EXPECT_LE(events[0], written + period_us + FakeWindowTimer::kClockTick) << period;
    for (std::size_t k = 0; k < events.size(); ++k) {
      EXPECT_GE(events[k], written + period_us * static_cast<std::int64_t>(k + 1))
          << period << " ms, event " << k << " came early";
    }
    EXPECT_EQ(static_cast<std::int64_t>(events.size()), (events.back() - written) / period_us)
        << period << " ms: events lost or extra";
  }
}

// In the message loop a precise timer's events are raised by the loop's
// pass, a little before the window timer's tick: the tick then finds nothing
// due, but events were raised since the last one, so the platform timer is
// left alone (no re-arming on every tick).
TEST(PeriodicTimer, WindowTimerTicksAfterTheLoopRaisedDoNotReArm) {
  PeriodicTimer timer(true);
  timer.set_period(20, 0);
  for (std::int64_t k = 1; k <= 50; ++k) {
    EXPECT_EQ(timer.raise_due(k * 20'000, [] { return true; }), 1);
    EXPECT_EQ(timer.on_platform_tick(k * 20'000 + 400, [] { return true; }), 0) << k;
  }
  EXPECT_EQ(timer.platform_interval(), 20);
}

}  // namespace
