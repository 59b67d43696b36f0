// The window used from the keyboard with real key presses (keybd_event):
// Tab and Shift+Tab move the focus through the tab-stop controls in order,
// Space toggles the focused check box, the arrow keys move the focused
// slider with the speed label following, the hotkeys still work and Esc
// still closes. And hotkeys that cannot be registered because another
// Pelvrin holds them are named in the status label.
#include <string>
#include <vector>

#include "framework.h"
#include "process.h"
#include "program_window.h"
#include "windows_util.h"

#include <commctrl.h>

namespace e2e {
namespace {

// The window that has the keyboard focus in the program's GUI thread.
HWND focus_in(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

std::string describe_focus(HWND w) {
  if (w == nullptr) return "nowhere";
  return format("%p (id %d, class %s)", static_cast<void*>(w), GetDlgCtrlID(w),
                utf8(class_of(w)).c_str());
}

bool focus_becomes(HWND main, HWND expected) {
  return wait_until(2000, [&] { return focus_in(main) == expected; });
}

void keyboard_case(const CaseContext& context) {
  ProgramWindow app(context);
  HWND main = app.main();
  HWND box = app.background_box(), slider = app.slider(), title = control(main, ids::kFieldTitle);
  HWND link = control(main, 6);  // 超级链接框1: a tab stop, in front of the others
  require(focus_window(box) == box, "the focus is on 选择框1, where a click leaves it");
  require(GetForegroundWindow() == main, "the main window is in the foreground");

  say("-- Tab and Shift+Tab");
  struct Step {
    bool shift;
    HWND expected;
    const char* name;
  };
  const Step steps[] = {
      {false, slider, "滑块条1"},       {false, title, "编辑框_窗口标题"},
      {false, link, "超级链接框1"},     {false, box, "选择框1"},
      {true, link, "超级链接框1"},      {true, title, "编辑框_窗口标题"},
      {true, slider, "滑块条1"},        {true, box, "选择框1"},
  };
  for (const Step& step : steps) {
    step.shift ? press_key_with(VK_SHIFT, VK_TAB) : press_key(VK_TAB);
    const bool ok = focus_becomes(main, step.expected);
    check(ok, format("%s: the focus moves to %s (it is on %s)", step.shift ? "Shift+Tab" : "Tab",
                     step.name, describe_focus(focus_in(main)).c_str()));
  }

  // Ticked, unticked and ticked again: background mode is left on, so that
  // F10 below posts its clicks to the empty target (the desktop window)
  // rather than clicking wherever the cursor is.
  say("-- Space on the check box");
  require(focus_becomes(main, box), "the focus is on 选择框1");
  for (bool ticked : {true, false, true}) {
    press_key(VK_SPACE);
    const bool toggled =
        wait_until(2000, [&] { return (send(box, BM_GETCHECK) == BST_CHECKED) == ticked; });
    check(toggled, format("Space %s 选择框1", ticked ? "ticks" : "unticks"));
    const std::wstring caption = ticked ? kBackgroundOn : kBackgroundOff;
    const bool followed = wait_until(3000, [&] { return text_of(box) == caption; });
    check(followed, "its caption follows: " + quoted(text_of(box)));
  }

  say("-- the arrow keys on the slider");
  press_key(VK_TAB);
  require(focus_becomes(main, slider), "Tab: the focus is on 滑块条1");
  struct Arrow {
    BYTE key;
    const char* name;
    int position;  // expected after the key
  };
  const Arrow arrows[] = {{VK_RIGHT, "Right", 2}, {VK_RIGHT, "Right", 3}, {VK_LEFT, "Left", 2},
                          {VK_DOWN, "Down", 3},   {VK_UP, "Up", 2}};
  for (const Arrow& arrow : arrows) {
    press_key(arrow.key);
    const bool moved =
        wait_until(2000, [&] { return send(slider, TBM_GETPOS) == arrow.position; });
    check(moved, format("%s: the slider is at %d (it is at %lld)", arrow.name, arrow.position,
                        static_cast<long long>(send(slider, TBM_GETPOS))));
    const bool followed =
        wait_until(2000, [&] { return text_of(app.speed()) == speed_text(arrow.position); });
    check(followed, "the speed label follows: " + quoted(text_of(app.speed())));
  }

  say("-- the hotkeys, with the focus on the slider");
  check(app.press_and_wait_status(VK_F10, kStatusStarted), "F10: the status reads 自动点击已经开始");
  check(app.press_and_wait_status(VK_F11, kStatusStopped), "F11: the status reads 自动点击已经停止");
  check(focus_in(main) == slider, "the focus stays on 滑块条1");

  say("-- Esc closes the window");
  press_key(VK_ESCAPE);
  app.process().expect_exit(15000, 0, "after Esc");
}

// The width of `text` in the default GUI font, in pixels at the screen's DPI.
int text_width(const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// A second Pelvrin finds F10 and F11 taken by the first: it says so, the
// first one's keys still work and the second one's status stays.
void second_instance_case(const CaseContext& context) {
  ProgramWindow first(context);
  check_equal(text_of(first.status()), L"", "the first Pelvrin's status");
  ProgramWindow second(context);
  const std::wstring taken = L"F10和F11被占用";
  check_equal(text_of(second.status()), taken, "the second Pelvrin's status names both keys");
  RECT label{};
  GetClientRect(second.status(), &label);
  const int width = text_width(taken);
  check(width <= label.right, format("the text fits the label: %d px of %ld", width, label.right));

  check(first.press_and_wait_status(VK_F10, kStatusStarted),
        "F10: the first Pelvrin's status reads 自动点击已经开始");
  check(first.press_and_wait_status(VK_F11, kStatusStopped),
        "F11: the first Pelvrin's status reads 自动点击已经停止");
  check_equal(text_of(second.status()), taken, "the second Pelvrin's status after F10 and F11");
  check(second.alive(), "the second Pelvrin runs and answers");
  second.close_and_check_exit();
  first.close_and_check_exit();
}

const CaseRegistration keyboard_registration{
    "keyboard", "Tab, Shift+Tab, Space, arrows, hotkeys and Esc with real key presses",
    &keyboard_case};
const CaseRegistration second_instance_registration{
    "hotkeys-taken-by-second-instance",
    "a second Pelvrin names F10 and F11 as taken; the first keeps them", &second_instance_case};

}  // namespace
}  // namespace e2e
