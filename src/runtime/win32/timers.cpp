// The layout's timers: each runs the platform's window timer on a hidden
// window of its own and raises its periodic event for every period that has
// come due.
#include "runtime/win32/clock.h"
#include "runtime/win32/window_classes.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

void Win32Form::set_period(ControlState& c, std::int32_t period) {
  if (!c.schedule.set_period(period, now_microseconds())) return;  // same period: keep schedule
  ++c.schedule_generation;
  KillTimer(c.hwnd, kTimerId);
  if (c.schedule.running()) SetTimer(c.hwnd, kTimerId, static_cast<UINT>(c.schedule.period()), nullptr);
}

void Win32Form::on_timer(ControlState& c) {
  const std::uint64_t generation = c.schedule_generation;
  std::int64_t due = c.schedule.take_due(now_microseconds());
  // A handler may stop or change the timer, or close the window: then the
  // rest of this catch-up run is dropped.
  while (due-- > 0 && alive() && c.schedule_generation == generation && c.schedule.running()) {
    raise(c.settings->id, Event::periodic);
  }
}

void Win32Form::stop_timers() {
  for (ControlState& c : controls_) {
    if (c.timer_window) KillTimer(c.hwnd, kTimerId);
  }
}

}  // namespace pelvrin::win32
