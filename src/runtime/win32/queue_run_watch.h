// What a run of due timer events looks at between two events on Win32: the
// run time's clock, and whether a hotkey (F11), a key, a mouse button or a
// posted message waits in the GUI thread's queue, so that it is taken
// before the rest of the run.
#pragma once

#include <windows.h>

#include "runtime/timer_events.h"
#include "runtime/win32/clock.h"

namespace pelvrin::win32 {

class QueueRunWatch final : public RunWatch {
 public:
  std::int64_t now_us() override { return now_microseconds(); }
  bool input_waiting() override {
    // The high word: what is in the queue now (not only what came since the
    // last look). Mouse moves alone do not end a run.
    constexpr UINT kWaiting = QS_HOTKEY | QS_KEY | QS_MOUSEBUTTON | QS_POSTMESSAGE;
    return HIWORD(GetQueueStatus(kWaiting)) != 0;
  }
};

}  // namespace pelvrin::win32
