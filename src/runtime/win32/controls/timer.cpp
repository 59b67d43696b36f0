// The timer: no window on the screen but a hidden message window of its own
// running the platform's window timer, which raises the periods that came
// due at each tick; the precise ones are also raised by the message loop at
// the moment each comes due, and in a modal loop of the system by the
// waker (due_moment_waker.h) once a tick there has found them due. Also the form's part in its timers: stopping them all, and
// what the message loop asks of them.
#include "runtime/win32/clock.h"
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/due_moment_waker.h"
#include "runtime/win32/power_throttling.h"
#include "runtime/win32/queue_run_watch.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

// The identifier of the window timer that each timer window runs.
constexpr UINT_PTR kTimerId = 1000;

void set_period(Win32Form& form, ControlState& c, std::int32_t period) {
  PeriodicTimer& timer = form.timers()[c.timer_slot];
  if (!timer.set_period(period, now_microseconds())) return;
  keep_full_speed_while_clicking(form.timers().precise_running());  // power throttling off
  KillTimer(c.hwnd, kTimerId);
  if (timer.running())
    SetTimer(c.hwnd, kTimerId, static_cast<UINT>(timer.platform_interval()), nullptr);
}

bool raise_periodic(Win32Form& form, const ControlState& c) {
  if (!form.alive()) return false;
  form.raise(c.settings->id, Event::periodic);
  return true;
}

class Timer final : public ControlKind {
 public:
  OwnClass own_class() const override { return {L"PelvrinTimer", nullptr}; }

  bool create(Win32Form& form, ControlState& c) const override {
    c.timer_window.reset(CreateWindowExW(0, own_class().name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                         nullptr, GetModuleHandleW(nullptr), &c));
    if (!c.timer_window) return false;
    c.hwnd = c.timer_window.get();
    c.timer_slot = form.timers().add(c.settings->precise);
    set_period(form, c, c.settings->value);
    return true;
  }

  bool on_screen() const override { return false; }

  Value read(Win32Form& form, ControlState& c, int) const override {
    return Value::of_int(form.timers()[c.timer_slot].period());
  }

  void write(Win32Form& form, ControlState& c, int, const Value& value) const override {
    set_period(form, c, value.integer);
  }

  LRESULT window_procedure(Win32Form& form, ControlState& c, HWND hwnd, UINT message,
                           WPARAM wparam, LPARAM lparam) const override {
    if (message != WM_TIMER || wparam != kTimerId) {
      return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    PeriodicTimer& timer = form.timers()[c.timer_slot];
    QueueRunWatch watch;
    DueMomentWaker* waker = DueMomentWaker::active();
    // A precise timer's tick that another loop than the program's
    // dispatches: a modal loop runs, and the waker keeps the events on time
    // from here.
    const bool modal = timer.precise() && waker && !waker->dispatched_by_own_loop(c.hwnd);
    std::int64_t raised = 0;
    // Only the clicking (precise) timers watch the queue during a run: the
    // others' events are cheap, and asking costs a call to the system per
    // event (a 1 ms timer on the window timer raises 10 to 16 per tick).
    const std::int32_t rearm = timer.on_platform_tick(
        now_microseconds(), [&] { return ++raised, raise_periodic(form, c); },
        timer.precise() ? &watch : nullptr, modal ? 1 : kNoDeadline);
    if (rearm > 0 && c.timer_window) SetTimer(c.hwnd, kTimerId, static_cast<UINT>(rearm), nullptr);
    if (modal && raised > 0) waker->wake_at(form.timers().next_precise_due());
    return 0;
  }
};

}  // namespace

const ControlKind& timer_kind() { static const Timer kind; return kind; }

void Win32Form::stop_timers() {
  for (ControlState& c : controls_) {
    if (!c.timer_window) continue;
    // Stopped as a write of 0 would: a run of events being raised ends, and
    // the message loop no longer waits for it.
    timers_[c.timer_slot].set_period(0, now_microseconds());
    KillTimer(c.hwnd, kTimerId);
  }
  keep_full_speed_while_clicking(false);  // power throttling back to the default
}

void Win32Form::raise_precise_timers() {
  QueueRunWatch watch;
  timers_.raise_precise_due(
      now_microseconds(),
      [&](std::size_t slot) {
        for (ControlState& c : controls_) {
          if (c.timer_window && c.timer_slot == slot) return raise_periodic(*this, c);
        }
        return false;
      },
      &watch);
}

std::int64_t Win32Form::timer_wait() const { return timers_.wait_time(now_microseconds()); }

bool Win32Form::needs_fine_clock() const { return timers_.needs_fine_clock(); }

}  // namespace pelvrin::win32
