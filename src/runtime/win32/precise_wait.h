// The message loop's wait: until a message arrives for this thread or a
// deadline passes, on a precise clock. The deadline is kept by a waitable
// timer: a high-resolution one where the system has them (Windows 10 1803
// on); elsewhere a plain one, with the platform's clock set to 1 ms while
// the caller asks for the fine clock (and put back when it no longer does),
// since a plain waitable timer only expires on the clock's ticks.
#pragma once

#include <cstdint>

#include "runtime/win32/handles.h"

namespace pelvrin::win32 {

// A waitable timer for precise waits: a high-resolution one where the
// system has them (then *high_resolution is set), else a plain one; empty
// when the system makes neither.
UniqueKernelObject make_precise_waitable_timer(bool* high_resolution = nullptr);

class PreciseWait {
 public:
  PreciseWait() = default;
  PreciseWait(const PreciseWait&) = delete;
  PreciseWait& operator=(const PreciseWait&) = delete;
  ~PreciseWait();

  // Waits for a message, or at most wait_us (a deadline there must be:
  // without one the loop waits in GetMessage).
  void wait(std::int64_t wait_us, bool fine_clock);
  // Puts the platform's clock back when it was held for a wait.
  void release_fine_clock() { hold_fine_clock(false); }

 private:
  bool make_timer();
  void hold_fine_clock(bool hold);

  UniqueKernelObject timer_;    // made at the first wait with a deadline
  bool tried_timer_ = false;
  bool high_resolution_ = false;
  UniqueModule winmm_;          // loaded when the fine clock is first needed
  using PeriodCall = unsigned (__stdcall*)(unsigned);
  PeriodCall end_period_ = nullptr;  // set while the fine clock is held
};

}  // namespace pelvrin::win32
