#include "clicking_support.h"

#include <commctrl.h>

#include "windows_util.h"

namespace e2e {

RECT window_rect_of(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT free_rect(const RECT& avoid, int width, int height) {
  const int margin = 8;
  const RECT candidates[] = {
      {margin, margin, margin + width, margin + height},
      {1024 - margin - width, 768 - margin - height, 1024 - margin, 768 - margin},
      {1024 - margin - width, margin, 1024 - margin, margin + height},
      {margin, 768 - margin - height, margin + width, 768 - margin},
  };
  for (const RECT& r : candidates) {
    RECT overlap;
    if (!IntersectRect(&overlap, &r, &avoid)) return r;
  }
  fail(format("no free place of %dx%d beside the window at %s", width, height,
              describe(avoid).c_str()));
}

POINT free_point(const std::vector<RECT>& avoid) {
  for (int y = 20; y < 760; y += 37) {
    for (int x = 20; x < 1010; x += 41) {
      const POINT p{x, y};
      bool inside = false;
      for (const RECT& r : avoid) inside = inside || PtInRect(&r, p);
      if (!inside) return p;
    }
  }
  fail("no free point on the desktop");
}

}  // namespace e2e
