#include "runtime/win32/precise_wait.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace pelvrin::win32 {

UniqueKernelObject make_precise_waitable_timer(bool* high_resolution) {
  // Systems before Windows 10 1803 refuse the flag: a plain timer then.
  UniqueKernelObject timer(CreateWaitableTimerExW(nullptr, nullptr,
                                                  CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                                  TIMER_ALL_ACCESS));
  if (high_resolution) *high_resolution = static_cast<bool>(timer);
  if (!timer) timer.reset(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
  return timer;
}

PreciseWait::~PreciseWait() { hold_fine_clock(false); }

bool PreciseWait::make_timer() {
  if (!tried_timer_) {
    tried_timer_ = true;
    timer_ = make_precise_waitable_timer(&high_resolution_);
  }
  return static_cast<bool>(timer_);
}

void PreciseWait::hold_fine_clock(bool hold) {
  if (hold == (end_period_ != nullptr)) return;
  if (!hold) {
    end_period_(1);
    end_period_ = nullptr;
    return;
  }
  // winmm is loaded only when needed: most runs never need it, and loading
  // it at start-up costs start-up time.
  if (!winmm_) winmm_.reset(LoadLibraryW(L"winmm.dll"));
  if (!winmm_) return;
  auto begin = reinterpret_cast<PeriodCall>(
      reinterpret_cast<void*>(GetProcAddress(winmm_.get(), "timeBeginPeriod")));
  auto end = reinterpret_cast<PeriodCall>(
      reinterpret_cast<void*>(GetProcAddress(winmm_.get(), "timeEndPeriod")));
  if (begin && end && begin(1) == 0) end_period_ = end;  // 0: TIMERR_NOERROR
}

namespace {

// Waits for a message or the given time, rounded up to whole milliseconds.
void wait_milliseconds(std::int64_t wait_us) {
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>((wait_us + 999) / 1000), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

}  // namespace

void PreciseWait::wait(std::int64_t wait_us, bool fine_clock) {
  if (!make_timer()) {  // no waitable timer at all: a millisecond timeout
    hold_fine_clock(fine_clock);
    wait_milliseconds(wait_us);
    return;
  }
  hold_fine_clock(fine_clock && !high_resolution_);
  LARGE_INTEGER due;
  due.QuadPart = -wait_us * 10;  // relative, in 100 ns units
  HANDLE timer = timer_.get();
  if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    wait_milliseconds(wait_us);
    return;
  }
  MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

}  // namespace pelvrin::win32
