// Raising the timers' periodic events. Each timer keeps its schedule
// (timer_schedule.h) and is driven two ways, both on the GUI thread:
//  - the platform's window timer ticks (every timer has one running): each
//    tick raises the periods that came due since the last event, bounded;
//  - precise timers are also raised by the message loop itself, which
//    waits for input or for the next due precise timer, whichever comes
//    first, and raises each event at the moment it comes due.
// Inside a modal loop of the system (moving the window, a menu, a message
// box) the message loop does not run: the window timer's ticks raise the
// events there, and on Win32 a waker thread posts a message at each due
// moment of the precise timers, which those loops dispatch as well.
//
// A run of due events (several periods raised at once) is bounded by time:
// clicking calls can be slow (another program's low-level mouse hook makes
// each synthesized click wait for it), and F11 must not queue behind them.
// Only a stall (TimerSchedule::kStallUs) drops periods.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "runtime/timer_schedule.h"

namespace pelvrin {

// No deadline: wait for input only.
inline constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

// Raises one periodic event; returns false, raising nothing, when the
// window is gone.
using RaiseOne = std::function<bool()>;

// A run of due events ends once it has lasted this long or one period,
// whichever is longer; the events not raised stay due for the next run,
// after the loop has taken its messages. Raising an event normally takes
// microseconds, so in normal operation no run comes near it (a whole
// 15.6 ms window-timer catch-up at 1 ms is 16 cheap events); when each event
// is slow (another program's low-level mouse hook makes every synthesized
// click wait for it), what waits in the queue (F11 among it) is seen after
// about one event's cost, and the debt of periods grows only until it is a
// stall (TimerSchedule::kStallUs), which drops it.
inline constexpr std::int64_t kRunBoundUs = 10000;

// What a run of due events looks at between two of its events.
class RunWatch {
 public:
  virtual ~RunWatch() = default;
  // The clock (the same as the one the caller passes as now_us).
  virtual std::int64_t now_us() = 0;
  // Whether a hotkey or other input waits for the thread: the run ends
  // early, the events not raised stay due, and the input is taken first.
  virtual bool input_waiting() = 0;
};

class PeriodicTimer {
 public:
  explicit PeriodicTimer(bool precise = false) : precise_(precise) {}

  // Writes the period (see TimerSchedule::set_period). Returns true when the
  // schedule restarted: the platform timer must then be re-armed with
  // platform_interval() (or stopped when not running). A run of events being
  // raised for this timer ends at once.
  bool set_period(std::int32_t period_ms, std::int64_t now_us);
  std::int32_t period() const { return schedule_.period(); }
  bool running() const { return schedule_.running(); }
  bool precise() const { return precise_; }
  // When the next event is due; kNoDeadline when stopped.
  std::int64_t next_due() const { return running() ? schedule_.next_due() : kNoDeadline; }

  // Raises the events due at now_us, one at a time through `raise`. The run
  // ends early when a handler stops or changes this timer (writing the same
  // period changes nothing) or the window goes; with a `watch`, also when
  // input waits and when the run has lasted its bound (kRunBoundUs). At
  // most `at_most` are raised; the rest of those due are dropped.
  // Returns how many were raised.
  std::int64_t raise_due(std::int64_t now_us, const RaiseOne& raise, RunWatch* watch = nullptr,
                         std::int64_t at_most = kNoDeadline);

  // A tick of the platform's window timer at now_us: raises what is due,
  // at most `at_most` (the rest of those due are dropped: a precise timer's
  // tick in a modal loop that has just begun raises one rather than send
  // the periods the message loop missed back to back).
  // Returns the interval (ms) to re-arm the platform timer with, or 0 to
  // leave it as it is. A window timer counts from the platform's last clock
  // tick, so a tick can come up to one clock tick before the period is due;
  // when a tick finds nothing due and nothing was raised since the previous
  // tick, the platform timer is re-armed for the time left, so the event
  // comes then rather than one whole period late, and the period is put
  // back once events flow again.
  std::int32_t on_platform_tick(std::int64_t now_us, const RaiseOne& raise,
                                RunWatch* watch = nullptr, std::int64_t at_most = kNoDeadline);
  // The interval the platform timer runs at (ms; 0: stopped).
  std::int32_t platform_interval() const { return platform_interval_ms_; }

 private:
  TimerSchedule schedule_;
  bool precise_;
  std::uint64_t generation_ = 0;   // counts the restarts of the schedule
  std::int64_t raised_since_tick_ = 0;
  std::int32_t platform_interval_ms_ = 0;
};

// The timers of a window, in slots.
class DueTimers {
 public:
  std::size_t add(bool precise);
  PeriodicTimer& operator[](std::size_t slot) { return timers_[slot]; }
  const PeriodicTimer& operator[](std::size_t slot) const { return timers_[slot]; }
  std::size_t size() const { return timers_.size(); }

  // The message loop's pass: raises every precise timer's due events, the
  // earliest due first. raise(slot) raises one event of that timer.
  void raise_precise_due(std::int64_t now_us, const std::function<bool(std::size_t)>& raise,
                         RunWatch* watch = nullptr);
  // When the next precise timer is due; kNoDeadline when none runs.
  std::int64_t next_precise_due() const;
  // How long (us) the message loop may wait before the next precise timer
  // is due: 0 when one is due now, kNoDeadline when none runs.
  std::int64_t wait_time(std::int64_t now_us) const;
  // Whether a precise timer runs (a clicking one).
  bool precise_running() const;
  // Whether the waits need the platform's fine clock, where the waitable
  // timer is not a high-resolution one: a precise timer runs with a period
  // below kFineClockBelowMs, where the default clock tick (15.6 ms) would put
  // a gap more than a quarter of the period off.
  bool needs_fine_clock() const;
  static constexpr std::int32_t kFineClockBelowMs = 64;

 private:
  std::vector<PeriodicTimer> timers_;
};

}  // namespace pelvrin
