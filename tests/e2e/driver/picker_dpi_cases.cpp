// Picking on a screen of 144 DPI (an environment started with --dpi 144).
// The program declares itself per-monitor DPI aware, so it works in
// physical pixels: a pick at a physical client point of a window must give
// that point, and the clicks must land there. The driver works in physical
// pixels too.
// Wine 8 reports the prefix's DPI to every window but takes no DPI
// awareness from a manifest: a process is per-monitor aware unless it
// declares otherwise through the API (a thread set to unaware does see
// scaled metrics). So here this case catches a program that scales or
// virtualizes coordinates itself, not one that lost its manifest entry.
#include "framework.h"
#include "picker_drive.h"
#include "process.h"
#include "program_window.h"
#include "target_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

const char* awareness_name(DPI_AWARENESS_CONTEXT context) {
  switch (GetAwarenessFromDpiAwarenessContext(context)) {
    case DPI_AWARENESS_UNAWARE: return "unaware";
    case DPI_AWARENESS_SYSTEM_AWARE: return "system aware";
    case DPI_AWARENESS_PER_MONITOR_AWARE: return "per-monitor aware";
    default: return "invalid";
  }
}

void pick_at_144_dpi_case(const CaseContext& context) {
  const UINT kDpi = 144;
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  HDC screen = GetDC(nullptr);
  say("  driver: %s, system DPI %u, LOGPIXELSX %d, screen %dx%d",
      awareness_name(GetThreadDpiAwarenessContext()), GetDpiForSystem(),
      GetDeviceCaps(screen, LOGPIXELSX), GetSystemMetrics(SM_CXSCREEN),
      GetSystemMetrics(SM_CYSCREEN));
  ReleaseDC(nullptr, screen);

  ProgramWindow program(context.program);
  HWND main = program.main();
  RECT outer{};
  GetWindowRect(main, &outer);
  say("  main window %s, %s", describe(outer).c_str(),
      awareness_name(GetWindowDpiAwarenessContext(main)));
  // Without these the case would only repeat the one at 96 DPI.
  require(GetDpiForWindow(main) == kDpi,
          format("the program's window runs at %u DPI (GetDpiForWindow: %u)", kDpi,
                 GetDpiForWindow(main)));
  check(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(main)) ==
            DPI_AWARENESS_PER_MONITOR_AWARE,
        "the program's window is per-monitor DPI aware");
  // Aware, the window scales itself: its client area is the 96-DPI one
  // (269 x 278 outside) at 150 %, in the frame of 144 DPI.
  const DWORD style = static_cast<DWORD>(GetWindowLongW(main, GWL_STYLE));
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongW(main, GWL_EXSTYLE));
  RECT frame96{0, 0, 0, 0}, frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame96, style, FALSE, ex_style, 96);
  AdjustWindowRectExForDpi(&frame, style, FALSE, ex_style, kDpi);
  const int client_w = MulDiv(269 - (frame96.right - frame96.left), kDpi, 96);
  const int client_h = MulDiv(278 - (frame96.bottom - frame96.top), kDpi, 96);
  check_equal(outer.right - outer.left, client_w + frame.right - frame.left,
              "outer width: the scaled client area in the frame of 144 DPI");
  check_equal(outer.bottom - outer.top, client_h + frame.bottom - frame.top,
              "outer height: the scaled client area in the frame of 144 DPI");

  program.set_background(true);
  TargetWindow target(kTargetTitle, kTargetOuter);
  require(GetDpiForWindow(target.handle()) == kDpi, "the target window runs at 144 DPI as well");
  pick_and_check_clicks(program, target, POINT{120, 45});
  program.close_and_check_exit();
}

const CaseRegistration pick_at_144_dpi_registration{
    "pick-dpi144", "at 144 DPI a pick at a physical point gives it, and the clicks land there",
    &pick_at_144_dpi_case};

}  // namespace
}  // namespace e2e
