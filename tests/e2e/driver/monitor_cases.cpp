// Two monitors, the second left of or above the primary: a pick on the
// second one, where screen coordinates are negative, gives the client point
// with the right sign, and background clicks arrive there.
#include <windows.h>

#include <string>
#include <vector>

#include "framework.h"
#include "picker_drive.h"
#include "program_window.h"
#include "target_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<MONITORINFO>*>(list)->push_back(info);
  return TRUE;
}

// Argument "left": the second monitor lies left of the primary (negative
// x); "above": above it (negative y).
void two_monitors_case(const CaseContext& context) {
  const std::wstring where = context.args.empty() ? L"" : context.args[0];
  require(where == L"left" || where == L"above", "the second monitor's place is named: left or above");
  const bool left = where == L"left";

  std::vector<MONITORINFO> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &add_monitor, reinterpret_cast<LPARAM>(&monitors));
  const MONITORINFO* second = nullptr;
  for (const MONITORINFO& m : monitors) {
    say("  monitor %s%s", describe(m.rcMonitor).c_str(),
        (m.dwFlags & MONITORINFOF_PRIMARY) ? " (primary)" : "");
    const bool negative = left ? m.rcMonitor.right <= 0 : m.rcMonitor.bottom <= 0;
    if (!(m.dwFlags & MONITORINFOF_PRIMARY) && negative) second = &m;
  }
  require(monitors.size() == 2 && second != nullptr,
          format("precondition: two monitors, the second %s the primary at negative "
                 "coordinates (%zu seen); if not, the environment is broken (a nested X "
                 "server with two heads, Xinerama on, RandR off, and the 32-bit Xinerama "
                 "library)",
                 left ? "left of" : "above", monitors.size()));
  const RECT area = second->rcMonitor;

  ProgramWindow program(context);
  program.set_background(true);
  const RECT outer{area.left + 120, area.top + 90, area.left + 420, area.top + 330};
  TargetWindow target(kTargetTitle, outer);
  require(MonitorFromWindow(target.handle(), MONITOR_DEFAULTTONULL) ==
              MonitorFromPoint(POINT{area.left + 1, area.top + 1}, MONITOR_DEFAULTTONULL),
          "the target lies on the second monitor");
  const POINT client{37, 52};
  const POINT screen = target.to_screen(client);
  say("  client point %ld,%ld of the target is at %ld,%ld on the screen", client.x, client.y,
      screen.x, screen.y);
  require(left ? screen.x < 0 : screen.y < 0, "the point's screen coordinates are negative");
  pick_and_check_clicks(program, target, client);
  program.close_and_check_exit();
}

const CaseRegistration two_monitors_registration{
    "two-monitors", "a pick on a second monitor (left or above: argument) at negative coordinates",
    &two_monitors_case};

}  // namespace
}  // namespace e2e
