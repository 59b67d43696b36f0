// The layout's timers: each runs the platform's window timer on a hidden
// window of its own, which raises the periods that came due at each tick
// (in a modal loop of the system that is all there is); the precise ones are
// also raised by the message loop at the moment each comes due.
#include "runtime/win32/clock.h"
#include "runtime/win32/due_moment_waker.h"
#include "runtime/win32/power_throttling.h"
#include "runtime/win32/queue_run_watch.h"
#include "runtime/win32/window_classes.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

void Win32Form::set_period(ControlState& c, std::int32_t period) {
  PeriodicTimer& timer = timers_[c.timer_slot];
  if (!timer.set_period(period, now_microseconds())) return;  // same period: keep schedule
  keep_full_speed_while_clicking(timers_.precise_running());  // throttling opt-out
  KillTimer(c.hwnd, kTimerId);
  if (timer.running())
    SetTimer(c.hwnd, kTimerId, static_cast<UINT>(timer.platform_interval()), nullptr);
}

void Win32Form::stop_timers() {
  for (ControlState& c : controls_) {
    if (!c.timer_window) continue;
    // Stopped as a write of 0 would: a run of events being raised ends, and
    // the message loop no longer waits for it.
    timers_[c.timer_slot].set_period(0, now_microseconds());
    KillTimer(c.hwnd, kTimerId);
  }
  keep_full_speed_while_clicking(false);  // throttling opt-out
}

bool Win32Form::raise_periodic(ControlState& c) {
  if (!alive()) return false;
  raise(c.settings->id, Event::periodic);
  return true;
}

void Win32Form::on_timer(ControlState& c) {
  QueueRunWatch watch;
  DueMomentWaker* waker = DueMomentWaker::active();
  // A precise timer's tick that another loop than the program's dispatches:
  // a modal loop runs, and the waker keeps the events on time from here.
  const bool modal = timers_[c.timer_slot].precise() && waker &&
                     !waker->dispatched_by_own_loop(c.hwnd);
  std::int64_t raised = 0;
  const std::int32_t rearm = timers_[c.timer_slot].on_platform_tick(
      now_microseconds(), [&] { return ++raised, raise_periodic(c); }, &watch,
      modal ? 1 : kNoDeadline);
  if (rearm > 0 && c.timer_window) SetTimer(c.hwnd, kTimerId, static_cast<UINT>(rearm), nullptr);
  if (modal && raised > 0) waker->wake_at(timers_.next_precise_due());
}

void Win32Form::raise_precise_timers() {
  QueueRunWatch watch;
  timers_.raise_precise_due(
      now_microseconds(),
      [&](std::size_t slot) {
        for (ControlState& c : controls_) {
          if (c.timer_window && c.timer_slot == slot) return raise_periodic(c);
        }
        return false;
      },
      &watch);
}

std::int64_t Win32Form::timer_wait() const { return timers_.wait_time(now_microseconds()); }

bool Win32Form::needs_fine_clock() const { return timers_.needs_fine_clock(); }

}  // namespace pelvrin::win32
