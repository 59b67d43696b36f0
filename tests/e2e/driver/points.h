// Point arithmetic of the driver: centres, steps of a move, the lParam of a
// click, and screen pixels in the 0..65535 scale of absolute mouse input.
#pragma once

#include <windows.h>

#include <cstdint>

namespace e2e {

// The centre of a rectangle (rounded towards its top-left corner).
inline POINT centre_of(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Step `i` of `steps` equal steps from `from` to `to`: `from` at 0, `to` at
// `steps`.
inline POINT step_between(POINT from, POINT to, int i, int steps) {
  return POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
}

// The low 32 bits of x + 65536*y: the lParam of a posted click.
inline std::uint32_t point_value(long long x, long long y) {
  return static_cast<std::uint32_t>(static_cast<unsigned long long>(x + 65536LL * y));
}

// A screen pixel in the 0..65535 scale of MOUSEEVENTF_ABSOLUTE, aimed at
// the centre of the pixel so that the move lands on exactly that pixel,
// on a screen of `width` x `height` pixels.
inline POINT absolute_mouse_point(POINT screen, long long width, long long height) {
  return POINT{static_cast<LONG>((2 * screen.x + 1) * 65536LL / (2 * width)),
               static_cast<LONG>((2 * screen.y + 1) * 65536LL / (2 * height))};
}

}  // namespace e2e
