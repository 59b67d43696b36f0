// The timer: no window on the screen but a hidden message window of its own
// running the platform's window timer, which raises the periods that came
// due at each tick (in a modal loop of the system that is all there is);
// the precise ones are also raised by the message loop at the moment each
// comes due. Also the form's part in its timers: stopping them all, and
// what the message loop asks of them.
#include "runtime/win32/clock.h"
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

// The identifier of the window timer that each timer window runs.
constexpr UINT_PTR kTimerId = 1000;

// Below this period a precise timer needs the platform's fine clock when the
// waitable timer is not a high-resolution one: the default clock tick
// (15.6 ms) would put a gap more than a quarter of the period off.
constexpr std::int32_t kFineClockBelowMs = 64;

void set_period(Win32Form& form, ControlState& c, std::int32_t period) {
  PeriodicTimer& timer = form.timers()[c.timer_slot];
  if (!timer.set_period(period, now_microseconds())) return;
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
    const std::int32_t rearm = form.timers()[c.timer_slot].on_platform_tick(
        now_microseconds(), [&] { return raise_periodic(form, c); });
    if (rearm > 0 && c.timer_window) SetTimer(c.hwnd, kTimerId, static_cast<UINT>(rearm), nullptr);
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
}

void Win32Form::raise_precise_timers() {
  timers_.raise_precise_due(now_microseconds(), [&](std::size_t slot) {
    for (ControlState& c : controls_) {
      if (c.timer_window && c.timer_slot == slot) return raise_periodic(*this, c);
    }
    return false;
  });
}

std::int64_t Win32Form::timer_wait() const { return timers_.wait_time(now_microseconds()); }

bool Win32Form::needs_fine_clock() const { return timers_.precise_below(kFineClockBelowMs); }

}  // namespace pelvrin::win32
