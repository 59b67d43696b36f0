// A random mix of what users and other programs do around the crosshair,
// from a seed: presses, moves, releases, quick clicks on the crosshair, Esc,
// Alt+Space, Tab, the focus moving to other windows, F10 and F11, and mouse
// messages posted to the picker. After every step the program must answer
// WM_NULL within 100 ms (on a loaded machine a few answers come late: more
// than 2 % of them, or any one later than 2 s, fail the case), and:
//   - no drag without the capture: once the real button is up, the picker
//     holds no capture and the crosshair is back in its box;
//   - the target (the fields, read while no drag is on) changes only after
//     a real press on the crosshair and a real movement with the button down;
//   - the target never names a window of the program's own, where clicks
//     would go into the program itself.
// Arguments: seconds (default 40) and a seed (default: from the clock);
// PELVRIN_E2E_SOAK_SEED replays a seed. A failure prints the seed and the
// step, and the steps before it.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "clicking_support.h"
#include "drag.h"
#include "framework.h"
#include "picker_drive.h"
#include "points.h"
#include "program_window.h"
#include "screen_capture.h"
#include "target_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

enum class Step {
  press,        // the pointer to the crosshair, the button down
  move,         // one pointer step (with the button down: onto a target or the desktop)
  release,      // the button up
  quick_click,  // a press and a release on the crosshair at once
  escape,       // Esc, while the program holds the mouse or a menu
  alt_space,    // Alt+Space, while the program's window is in front
  tab,          // Tab
  focus_other,  // another window to the front
  focus_program,  // the program's check box focused, its window in front
  f10,
  f11,
  posted,       // a press, move or release posted to the picker
};
constexpr int kSteps = 12;

// How often each step comes, out of the sum.
constexpr int kWeights[kSteps] = {12, 30, 12, 5, 4, 2, 3, 4, 4, 3, 3, 8};

struct Soak {
  ProgramWindow& program;
  TargetWindow& a;
  TargetWindow& b;
  std::mt19937 random;
  bool button_down = false;
  // A real press landed on the enabled crosshair, and a real move with the
  // button down followed it, since the target was last read.
  bool pressed_on_picker = false, moved_while_pressed = false;
  PickerFields target;  // as last read with no drag on
  std::deque<std::string> recent;  // the last steps, for the failure report
  int answer_ms_max = 0;
  int late_answers = 0;  // later than 100 ms
  RECT window_place{};  // the program's window, where it was last seen

  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  Step pick_step() {
    int total = 0;
    for (int w : kWeights) total += w;
    int r = uniform(0, total - 1);
    for (int i = 0; i < kSteps; ++i) {
      if (r < kWeights[i]) return static_cast<Step>(i);
      r -= kWeights[i];
    }
    return Step::move;
  }

  POINT somewhere_on(const TargetWindow& t) {
    RECT r{};
    GetClientRect(t.handle(), &r);
    return t.to_screen(POINT{uniform(2, r.right - 3), uniform(2, r.bottom - 3)});
  }
  POINT anywhere() {
    RECT main{};
    GetWindowRect(program.main(), &main);
    switch (uniform(0, 4)) {
      case 0: return somewhere_on(a);
      case 1: return somewhere_on(b);
      case 2: return POINT{uniform(main.left, main.right - 1), uniform(main.top, main.bottom - 1)};
      case 3: return POINT{uniform(700, 1000), uniform(560, 740)};  // the desktop
      default: {
        const POINT c = program.picker_centre();
        return POINT{c.x + uniform(-12, 12), c.y + uniform(-12, 12)};
      }
    }
  }

  bool program_in_front() const { return GetForegroundWindow() == program.main(); }
  bool in_menu_mode() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(program.process().main_thread_id(), &info);
    return (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
  }

  // Does one step; returns what it did, for the log.
  std::string run(Step step) {
    switch (step) {
      case Step::press: {
        if (button_down) return "press skipped (the button is down)";
        const POINT c = program.picker_centre();
        const POINT at{c.x + uniform(-6, 6), c.y + uniform(-6, 6)};
        // An open menu can cover the crosshair: a press there would choose
        // one of its items (Move, Close...).
        if (WindowFromPoint(at) != program.picker()) return "press skipped (the crosshair is covered)";
        pointer_settled(at, 30);
        // A press that ends a menu may start a drag or not: either is fine.
        const bool enabled = IsWindowEnabled(program.picker()) != FALSE;
        left_down();
        button_down = true;
        if (enabled && WindowFromPoint(at) == program.picker()) {
          pressed_on_picker = true;
          moved_while_pressed = false;
        }
        return format("press at %ld,%ld", at.x, at.y);
      }
      case Step::move: {
        // With the button down the pointer goes where a pick is harmless:
        // onto a target or the desktop, never onto the program itself.
        POINT to = anywhere();
        if (button_down) to = uniform(0, 2) == 0 ? POINT{uniform(700, 1000), uniform(560, 740)}
                                                  : somewhere_on(uniform(0, 1) ? a : b);
        // With the button down the step is held in place: under Wine the
        // desktop can put the cursor back where it was just after a warp
        // (tests/e2e/README.md), which would drag the crosshair back over
        // the program.
        if (button_down) {
          pointer_settled(to, 30);
          moved_while_pressed = pressed_on_picker;
        } else {
          pointer_step(to);
        }
        return format("move to %ld,%ld", to.x, to.y);
      }
      case Step::release:
        if (!button_down) return "release skipped (the button is up)";
        left_up();
        button_down = false;
        return "release";
      case Step::quick_click: {
        if (button_down) return "quick click skipped (the button is down)";
        if (WindowFromPoint(program.picker_centre()) != program.picker())
          return "quick click skipped (the crosshair is covered)";
        pointer_settled(program.picker_centre(), 30);
        left_down();
        left_up();
        return "quick click on the crosshair";
      }
      case Step::escape:
        if (program.capture() == nullptr && !in_menu_mode()) return "Esc skipped (it would close)";
        press_key(VK_ESCAPE);
        return "Esc";
      case Step::alt_space:
        if (!program_in_front()) return "Alt+Space skipped (the program is not in front)";
        // The menu opens under the pointer: a release there would choose
        // one of its items (Move...).
        if (button_down) return "Alt+Space skipped (the button is down)";
        press_key_with(VK_MENU, VK_SPACE);
        return "Alt+Space";
      case Step::tab:
        press_key(VK_TAB);
        return "Tab";
      case Step::focus_other:
        SetForegroundWindow(uniform(0, 1) ? a.handle() : b.handle());
        return "another window to the front";
      case Step::focus_program:
        if (in_menu_mode()) return "focus skipped (a menu is open)";
        focus_window(program.background_box());
        return "the program's check box focused";
      case Step::f10:
        press_key(VK_F10);
        return "F10";
      case Step::f11:
        press_key(VK_F11);
        return "F11";
      case Step::posted: {
        static const UINT kinds[] = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
        const UINT message = kinds[uniform(0, 2)];
        const WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        const LPARAM at = MAKELPARAM(uniform(-300, 300), uniform(-300, 300));
        PostMessageW(program.picker(), message, keys, at);
        // With the real button down the program cannot tell a posted press
        // from its own: a drag it starts then is a drag like any other.
        // A drag already on goes on as it was.
        if (message == WM_LBUTTONDOWN && button_down && IsWindowEnabled(program.picker()) &&
            !pressed_on_picker) {
          pressed_on_picker = true;
          moved_while_pressed = false;
        }
        return format("posted %s", message_name(message).c_str());
      }
    }
    return "?";
  }

  // The program answers a message within 2 s; `ms` is how long it took.
  bool answers(int* ms) {
    const ULONGLONG start = GetTickCount64();
    DWORD_PTR result = 0;
    const bool ok = SendMessageTimeoutW(program.main(), WM_NULL, 0, 0, SMTO_NORMAL, 2000,
                                        &result) != 0;
    *ms = static_cast<int>(GetTickCount64() - start);
    return ok;
  }

  bool crosshair_in_box() const {
    const POINT c = program.picker_centre();
    return non_white_pixels(RECT{c.x - 8, c.y - 8, c.x + 8, c.y + 8}) > 0;
  }

  bool owns(HWND window) const {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return window != nullptr && pid == program.process().id();
  }

  // The checks after a step; an empty string when all hold.
  std::string broken() {
    int ms = 0;
    if (!answers(&ms)) return format("the program did not answer WM_NULL within 2 s (%d ms)", ms);
    if (ms > answer_ms_max) answer_ms_max = ms;
    if (ms > 100) ++late_answers;
    if (button_down) return "";
    // The button is up: no drag may be left. The picture follows the
    // capture with a paint, so a blank box gets a moment to show again.
    pump_for(20);
    const HWND holder = program.capture();
    if (holder == program.picker())
      return "the button is up but the picker still holds the capture";
    if (!crosshair_in_box() && !in_menu_mode() &&
        !wait_until(500, [&] { return crosshair_in_box() || in_menu_mode(); }))
      return "the button is up but the crosshair is not back in its box";
    const PickerFields now = program.fields();
    // The title field takes the keys typed while Tab has put the focus
    // there (under Wine, Alt+Space can type its space into it): that is the
    // user editing it, and clicks go by the handle and the point alone.
    PickerFields compared = now;
    compared.title = target.title;
    if (compared != target && !moved_while_pressed)
      return "the target changed without a press on the crosshair and a movement: was " +
             describe(target) + ", now " + describe(now);
    const HWND named = reinterpret_cast<HWND>(
        static_cast<std::intptr_t>(std::wcstol(now.handle.c_str(), nullptr, 10)));
    if (owns(named))
      return format("the target names a window of the program's own (id %d, class %s): ",
                    GetDlgCtrlID(named), utf8(class_of(named)).c_str()) +
             describe(now);
    target = now;
    pressed_on_picker = moved_while_pressed = false;
    return "";
  }
};

std::uint32_t soak_seed(const CaseContext& context) {
  const std::wstring replay = environment(L"PELVRIN_E2E_SOAK_SEED");
  if (!replay.empty()) return static_cast<std::uint32_t>(std::wcstoul(replay.c_str(), nullptr, 10));
  if (context.args.size() >= 2)
    return static_cast<std::uint32_t>(std::wcstoul(context.args[1].c_str(), nullptr, 10));
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<std::uint32_t>(now.QuadPart ^ GetCurrentProcessId());
}

void picker_soak_case(const CaseContext& context) {
  const int seconds = context.args.empty() ? 40 : std::stoi(context.args[0]);
  const std::uint32_t seed = soak_seed(context);
  say("SOAK-SEED %u (replay with PELVRIN_E2E_SOAK_SEED=%u), %d s", seed, seed, seconds);
  ProgramWindow program(context);
  program.set_background(true);
  program.set_interval(50);
  TargetWindow a(L"e2e soak target A", RECT{40, 40, 330, 230}, TargetWindow::Record::releases_only);
  TargetWindow b(L"e2e soak target B", RECT{40, 420, 330, 620}, TargetWindow::Record::releases_only);
  program.set_target(a.handle(), 20, 20);
  Soak soak{program, a, b, std::mt19937(seed)};
  soak.target = program.fields();
  GetWindowRect(program.main(), &soak.window_place);

  int steps = 0;
  std::string trouble;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  try {
    while (GetTickCount64() < end && trouble.empty()) {
      const Step step = soak.pick_step();
      const std::string did = soak.run(step);
      ++steps;
      soak.recent.push_back(format("#%d %s", steps, did.c_str()));
      if (soak.recent.size() > 12) soak.recent.pop_front();
      if (environment(L"PELVRIN_E2E_SOAK_TRACE") == L"1") say("  #%d %s", steps, did.c_str());
      pump_for(static_cast<DWORD>(soak.uniform(5, 60)));
      if (!program.alive()) {
        trouble = "the program ended";
        break;
      }
      trouble = soak.broken();
      RECT now{};
      GetWindowRect(program.main(), &now);
      if (!EqualRect(&now, &soak.window_place)) {
        say("  step %d (%s) moved the program's window to %s", steps, did.c_str(),
            describe(now).c_str());
        soak.window_place = now;
      }
    }
  } catch (...) {
    if (soak.button_down) left_up();
    throw;
  }
  if (soak.button_down) left_up();
  press_key(VK_F11);
  if (trouble.empty()) {
    // The end: the button is up; what the last step left must hold too.
    soak.button_down = false;
    pump_for(200);
    trouble = soak.broken();
  }
  say("SOAK-RESULT %d steps in %d s, seed %u, slowest answer %d ms, %d later than 100 ms",
      steps, seconds, seed, soak.answer_ms_max, soak.late_answers);
  check(soak.late_answers * 50 <= steps,
        format("at most 2 %% of the answers came later than 100 ms (%d of %d)", soak.late_answers,
               steps));
  if (!trouble.empty()) {
    say("  the last steps:");
    for (const std::string& s : soak.recent) say("    %s", s.c_str());
  }
  check(trouble.empty(), format("seed %u, step %d: %s", seed, steps,
                                trouble.empty() ? "every check held" : trouble.c_str()));
  if (program.alive()) {
    if (soak.in_menu_mode()) press_key(VK_ESCAPE);
    program.close_and_check_exit();
  }
}

const CaseRegistration picker_soak_registration{
    "picker-soak", "a seeded random mix of input around the crosshair (seconds, seed)",
    &picker_soak_case};

}  // namespace
}  // namespace e2e
