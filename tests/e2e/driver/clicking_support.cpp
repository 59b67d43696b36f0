#include "clicking_support.h"

#include <commctrl.h>

#include <memory>

#include "click_checks.h"
#include "target_window.h"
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

void ready_background_clicking(const ProgramWindow& app, const RECT& place) {
  require(move_cursor_to(free_point({window_rect_of(app.main()), place})),
          "the cursor is parked away from the main window and the target");
  app.set_background(true);
  app.set_interval(10);
}

void destroy_target_while_clicking(const ProgramWindow& app, const RECT& place,
                                   std::size_t at_least, DWORD timeout_ms) {
  auto doomed = std::make_unique<TargetWindow>(L"e2e doomed target", place);
  app.set_target(doomed->handle(), 30, 20);
  pump_for(200);
  doomed->clear();
  require(app.press_and_wait_status(VK_F10, kStatusStarted),
          "F10: the status reads 自动点击已经开始");
  check_clicks_arrive(*doomed, at_least, timeout_ms, "the target");
  const std::wstring gone = handle_text(doomed->handle());
  doomed.reset();
  say("  destroyed the target (handle %s) while the clicks go on", utf8(gone).c_str());
  pump_for(1500);
  check(app.alive(), "the program runs and answers, clicking a window that is gone");
  check_equal(text_of(app.status()), kStatusStarted, "the status meanwhile");
  check(app.press_and_wait_status(VK_F11, kStatusStopped),
        "F11: the status reads 自动点击已经停止");
}

}  // namespace e2e
