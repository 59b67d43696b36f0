// A picked point in the coordinates that the target window itself reads.
// The program is per-monitor DPI aware and works in physical pixels. On a
// scaled monitor the system stretches a window that is DPI unaware (drawn
// for 96 DPI) or system aware (drawn for the DPI the system had at sign-in),
// and that window reads the lParam of a mouse message in its own logical
// client coordinates: the physical offset from its client origin times its
// DPI over the monitor's. A per-monitor aware window reads physical pixels.
#pragma once

#include <cstdint>

#include "runtime/display_scale.h"

namespace pelvrin {

// The client point that the window reads, for a point `dx`, `dy` physical
// pixels from its client origin. Unchanged for a per-monitor aware window,
// for one not stretched (its DPI is the monitor's), and when a DPI is
// unknown (0 or less).
void to_window_logical(const WindowScaling& scaling, std::int32_t& dx, std::int32_t& dy);

}  // namespace pelvrin
