// The process's opt-out of power throttling while a clicking timer runs
// (runtime/power_throttling.h), over the system's ProcessPowerThrottling
// switch.
#pragma once

namespace pelvrin::win32 {

// Called whenever the timers change: whether a clicking timer runs. The
// opt-out also ends at exit.
void keep_full_speed_while_clicking(bool clicking);

}  // namespace pelvrin::win32
