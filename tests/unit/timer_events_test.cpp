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

// Where the waitable timer is not a high-resolution one, the waits take the
// platform's fine clock while a precise timer runs below 64 ms; the
// boundary period itself and the 1 ms mirror (not precise) do not.
TEST(DueTimers, TheFineClockIsWantedBelowSixtyFourMilliseconds) {
  struct Timer {
    bool precise;
    std::int32_t period_ms;
  };
  struct Case {
    const char* what;
    std::vector<Timer> timers;
    bool wanted;
  };
  const std::vector<Case> cases = {
      {"no timer", {}, false},
      {"the 1 ms mirror only", {{false, 1}}, false},
      {"a stopped precise timer beside the mirror", {{false, 1}, {true, 0}}, false},
      {"precise at 1 ms", {{true, 1}}, true},
      {"precise at 63 ms", {{true, 63}}, true},
      {"precise at exactly 64 ms", {{true, 64}}, false},
      {"precise at 65 ms", {{true, 65}}, false},
      {"precise at 64 ms beside one at 20 ms", {{true, 64}, {true, 20}}, true},
  };
  for (const Case& c : cases) {
    DueTimers timers;
    for (const Timer& t : c.timers) timers[timers.add(t.precise)].set_period(t.period_ms, 0);
    EXPECT_EQ(timers.needs_fine_clock(), c.wanted) << c.what;
  }
}

// A fake clock that each raised event moves on by what the event costs (a
// click that waits for another program's slow low-level hook), with input
// arriving at a given moment.
class FakeRunWatch : public pelvrin::RunWatch {
 public:
  explicit FakeRunWatch(std::int64_t now, std::int64_t input_at = kNoDeadline)
      : now_(now), input_at_(input_at) {}
  std::int64_t now_us() override { return now_; }
  bool input_waiting() override { return now_ >= input_at_; }
  std::int64_t now_ = 0;
  std::int64_t input_at_;
};

struct BoundCase {
  const char* what;
  std::int32_t period_ms;
  std::int64_t late_us;        // how late the first due period is
  std::int64_t cost_us;        // per event
  std::int64_t raised;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }

class RunBound : public ::testing::TestWithParam<BoundCase> {};

// A run of due events stops once it has lasted 10 ms or one period,
// whichever is longer, so that the loop takes its messages; the events not
// raised stay due. Cheap events are never cut.
TEST_P(RunBound, ARunEndsAfterItsTimeAndLeavesTheRestDue) {
  const BoundCase& c = GetParam();
  const std::int64_t period_us = std::int64_t{c.period_ms} * 1000;
  PeriodicTimer timer(true);
  timer.set_period(c.period_ms, 0);
  const std::int64_t start = period_us + c.late_us;
  FakeRunWatch watch(start);
  const std::int64_t raised = timer.raise_due(
      start,
      [&] {
        watch.now_ += c.cost_us;
        return true;
      },
      &watch);
  EXPECT_EQ(raised, c.raised);
  EXPECT_EQ(timer.next_due(), (raised + 1) * period_us) << "the next not raised is due";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunBound,
    ::testing::Values(
        BoundCase{"a window-timer catch-up of cheap events at 1 ms", 1, 15'600, 50, 16},
        BoundCase{"the same under a loaded machine, 30 ms late", 1, 30'000, 200, 31},
        BoundCase{"events of 20 ms at 1 ms: one", 1, 29'000, 20'000, 1},
        BoundCase{"events of 3 ms at 1 ms: 10 ms worth", 1, 29'000, 3'000, 4},
        BoundCase{"events of 15 ms at 20 ms: within one period", 20, 25'000, 15'000, 2},
        BoundCase{"events of 25 ms at 20 ms: one", 20, 25'000, 25'000, 1}));

// Input arriving during a run (F11 pressed while clicks are slow) ends it
// after the event in progress; the events not raised stay due and come in
// the next run, none lost.
TEST(PeriodicTimer, InputWaitingEndsARunAndKeepsTheRestDue) {
  PeriodicTimer timer(true);
  timer.set_period(2, 0);
  const std::int64_t start = 9'000;  // 4 due: at 2, 4, 6 and 8 ms
  FakeRunWatch watch(start, start + 150);
  auto raise = [&] {
    watch.now_ += 100;
    return true;
  };
  EXPECT_EQ(timer.raise_due(start, raise, &watch), 2);
  EXPECT_EQ(timer.next_due(), 6'000);
  watch.input_at_ = kNoDeadline;  // the input was taken
  EXPECT_EQ(timer.raise_due(watch.now_, raise, &watch), 2);
  EXPECT_EQ(timer.next_due(), 10'000);
}

// The message loop over a fake clock while every click costs 20 ms (another
// program's low-level mouse hook) and F11 is pressed: the loop takes the
// key at the first moment no event is being raised, and F11 stops the
// timer. At most the click in progress when F11 came is raised after it.
TEST(DueTimers, FElevenIsTakenAfterAtMostTheClickInProgress) {
  for (std::int32_t period : {1, 5, 20}) {
    for (std::int64_t pressed : {1'000'000, 1'007'000, 1'013'500}) {
      DueTimers timers;
      timers.add(true);
      timers[0].set_period(period, 0);
      FakeRunWatch watch(0, pressed);
      std::int64_t after_press = 0;
      std::int64_t taken_at = -1;
      for (int turn = 0; turn < 100'000 && taken_at < 0; ++turn) {
        if (watch.input_waiting()) {  // the loop's next message: F11
          taken_at = watch.now_;
          timers[0].set_period(0, watch.now_);
          break;
        }
        const std::int64_t wait = timers.wait_time(watch.now_);
        watch.now_ += std::min(wait, pressed - watch.now_ > 0 ? pressed - watch.now_ : wait);
        timers.raise_precise_due(
            watch.now_,
            [&](std::size_t) {
              if (watch.now_ >= pressed) ++after_press;
              watch.now_ += 20'000;
              return true;
            },
            &watch);
      }
      ASSERT_GE(taken_at, 0) << period << " ms, F11 at " << pressed;
      EXPECT_LE(after_press, 1) << period << " ms, F11 at " << pressed;
      EXPECT_LE(taken_at - pressed, 20'000) << period << " ms, F11 at " << pressed;
    }
  }
}

// Events of 20 ms at 1 ms (every click waits for another program's slow
// hook): the loop raises them at the pace they take, one per pass, and the
// debt of periods never grows past a stall, which drops it.
TEST(DueTimers, SlowEventsSetThePaceAndTheirDebtStaysBelowAStall) {
  DueTimers timers;
  timers.add(true);
  timers[0].set_period(1, 0);
  FakeRunWatch watch(0);
  std::int64_t raised = 0;
  while (watch.now_ < 1'000'000) {
    watch.now_ += timers.wait_time(watch.now_);
    std::int64_t pass = 0;
    timers.raise_precise_due(
        watch.now_,
        [&] (std::size_t) {
          watch.now_ += 20'000;
          return ++pass, true;
        },
        &watch);
    EXPECT_LE(pass, 1) << "at " << watch.now_;
    raised += pass;
    EXPECT_LT(watch.now_ - timers[0].next_due(), pelvrin::TimerSchedule::kStallUs + 20'000)
        << "at " << watch.now_;
  }
  EXPECT_GE(raised, 49);
  EXPECT_LE(raised, 51);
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

// A timer driven by the window timer alone (a modal loop of the system, or
// a timer that is not precise), on the fake platform timer above.
class WindowTimerDrive {
 public:
  // F10: writes the period at `at`, re-arming the platform timer as the
  // run time does when the schedule restarts.
  void write(std::int32_t period, std::int64_t at) {
    if (timer_.set_period(period, at)) platform_.set(at, timer_.platform_interval());
  }
  // The message loop's pass at `now_us` (the precise path): how many it raised.
  std::int64_t loop_pass(std::int64_t now_us) {
    return timer_.raise_due(now_us, [] { return true; });
  }
  // Delivers the platform's ticks until `count` more events have come, or
  // until `before_us` when that is sooner; the times of those events.
  std::vector<std::int64_t> events(int count, std::int64_t before_us = kNoDeadline) {
    std::vector<std::int64_t> events;
    for (int ticks = 0; static_cast<int>(events.size()) < count && ticks < 10'000; ++ticks) {
      const std::int64_t now = platform_.next_delivery();
      if (now >= before_us) break;
      platform_.delivered(now);
      const std::int32_t rearm = timer_.on_platform_tick(now, [&] {
        events.push_back(now);
        return true;
      });
      if (rearm > 0) platform_.set(now, rearm);
    }
    return events;
  }

 private:
  PeriodicTimer timer_{false};
  FakeWindowTimer platform_;
};

std::vector<std::int64_t> events_on_window_timer(std::int32_t period, std::int64_t written_at,
                                                 int count) {
  WindowTimerDrive drive;
  drive.write(period, written_at);
  return drive.events(count);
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

// The first event after F10 that the window timer alone delivers (a modal
// loop, or the mirror timer) comes within two clock ticks of its due moment
// at every phase of the 15.625 ms clock tick: for a fresh timer, and for
// one rewritten right after the message loop raised one of its events (the
// count of events raised since the last tick must start again from the
// rewrite, or the early first tick is taken for one after events).
TEST(PeriodicTimer, TheFirstEventAfterAWriteIsOnTimeAtEveryPhaseOfTheClockTick) {
  constexpr std::int64_t kTick = FakeWindowTimer::kClockTick;
  for (std::int32_t period : {10, 20, 33, 100, 1000}) {
    for (std::int64_t phase = 0; phase < kTick; phase += 125) {
      for (std::int32_t running : {0, 30, 47, 1000}) {
        if (running == period) continue;  // the same period keeps the schedule
        WindowTimerDrive drive;
        std::int64_t written = 1000 * kTick + phase;
        if (running > 0) {  // the loop raises an event of the old period; F10 right after
          const std::int64_t old_due = written - 300;
          drive.write(running, old_due - std::int64_t{running} * 1000);
          ASSERT_EQ(drive.loop_pass(old_due), 1);
        }
        drive.write(period, written);
        const std::vector<std::int64_t> first = drive.events(1);
        ASSERT_FALSE(first.empty()) << period << " ms";
        const std::int64_t due = written + std::int64_t{period} * 1000;
        EXPECT_GE(first[0], due) << period << " ms at phase " << phase << ", was " << running;
        EXPECT_LE(first[0], due + 2 * kTick)
            << period << " ms at phase " << phase << ", was " << running << " ms: "
            << first[0] - due << " us late";
      }
    }
  }
}

// A window-timer tick in a modal loop that has just begun finds the
// periods the message loop missed: with at most one, it raises one and drops
// the rest, keeping the grid, rather than send them back to back; without
// a bound it catches up in full.
TEST(PeriodicTimer, ATickWithABoundOfOneRaisesOneAndDropsTheRest) {
  struct Case {
    bool bounded;
    std::int64_t now_us;
    std::int64_t raised;
    std::int64_t next_due_us;
  };
  for (const Case& c : {Case{true, 15'600, 1, 16'000}, Case{true, 1'000, 1, 2'000},
                        Case{true, 900, 0, 1'000}, Case{false, 15'600, 15, 16'000}}) {
    PeriodicTimer timer(true);
    timer.set_period(1, 0);
    std::int64_t raised = 0;
    timer.on_platform_tick(c.now_us, [&] { return ++raised, true; }, nullptr,
                           c.bounded ? 1 : pelvrin::kNoDeadline);
    EXPECT_EQ(raised, c.raised) << (c.bounded ? "at most one" : "unbounded") << " at " << c.now_us;
    EXPECT_EQ(timer.next_due(), c.next_due_us) << (c.bounded ? "at most one" : "unbounded");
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
