// The window at a display's DPI. The layout's values are the window at
// 96 DPI; at DPI d every place, size and font height is value × d / 96,
// rounded like the platform's MulDiv, so that at 96 DPI nothing moves.
// Also what the system tells of how it scales a window (any program's).
#pragma once

namespace pelvrin {

// The DPI at which the layout's values are pixels.
inline constexpr int kLayoutDpi = 96;

struct ScaledRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ScaledRect&) const = default;
};

struct ScaledSize {
  int width = 0, height = 0;
  bool operator==(const ScaledSize&) const = default;
};

// A length of the layout (a place, a size, a pixel height of a font) at
// `dpi`. A DPI of 0 or less counts as the layout's own.
int scale_to_dpi(int value, int dpi);

// A control's place and size, relative to its parent, at `dpi`: each of the
// four values scaled on its own, as the layout gives them.
ScaledRect scale_rect(const ScaledRect& layout_rect, int dpi);

// A length that the system made for `from_dpi` (a font's height as LOGFONT
// holds it, negative for a character height; a frame's width), at
// `to_dpi`. The sign is kept; 0 (a font's default height) stays 0.
int rescale_between_dpis(int value, int from_dpi, int to_dpi);

// The outer size of the window at `dpi`. The layout gives the outer size
// at 96 DPI; its client area is that less the frame and caption bar at
// 96 DPI, scaled to `dpi`, plus the frame and caption bar at `dpi` (how
// much a frame adds to each dimension).
ScaledSize outer_size_at_dpi(ScaledSize layout_outer, ScaledSize frame_at_layout_dpi,
                             ScaledSize frame_at_dpi, int dpi);

// Where a window of `size` sits centred in the area given by its top-left
// corner and size (an odd pixel left over goes after the window).
ScaledRect centred_in(ScaledSize size, const ScaledRect& area);

// How a window declared itself: drawn for 96 DPI, for the DPI the system
// had at sign-in, or for the DPI of the monitor it is on.
enum class DpiAwareness { unaware, system_aware, per_monitor_aware };

// What the system tells of a window's scaling: its awareness, the DPI it
// draws for (GetDpiForWindow) and the DPI of the monitor it is on.
struct WindowScaling {
  DpiAwareness awareness = DpiAwareness::per_monitor_aware;
  int window_dpi = 96;
  int monitor_dpi = 96;
};

}  // namespace pelvrin
