// Drags of the crosshair that something else interrupts, with real keys and
// mouse: the system menu opened and closed again before the press, Alt+Tab,
// another window coming to the front and Esc while the button is held. A
// drag must never outlive the mouse capture: whatever ends it, the picker
// gives the capture back, the crosshair goes back into its box, the fields
// keep what the last movement wrote, and later moves with no button held
// change nothing.
#include <string>
#include <vector>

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

const wchar_t kFirstTitle[] = L"e2e first target";
const RECT kFirstOuter{40, 40, 300, 200};
const RECT kSecondOuter{40, 300, 340, 540};

// 16 x 16 pixels around the picker's centre: some are not white while the
// crosshair is in the box.
bool crosshair_in_box(const ProgramWindow& program) {
  const POINT c = program.picker_centre();
  return non_white_pixels(RECT{c.x - 8, c.y - 8, c.x + 8, c.y + 8}) > 0;
}

// The flags of the program's GUI thread (GUI_INMENUMODE, GUI_POPUPMENUMODE,
// GUI_INMOVESIZE...) and the capture, for the log.
std::string thread_state(const ProgramWindow& program) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(program.process().main_thread_id(), &info)) return "unknown";
  return format("flags 0x%lx, capture %p, active %p, focus %p", info.flags,
                static_cast<void*>(info.hwndCapture), static_cast<void*>(info.hwndActive),
                static_cast<void*>(info.hwndFocus));
}

// The pointer passes over the program's window with no button held: over
// the picker (away from its centre), the status label and the slider.
void hover_over_program(const ProgramWindow& program) {
  const POINT c = program.picker_centre();
  RECT status{}, slider{};
  GetWindowRect(program.status(), &status);
  GetWindowRect(program.slider(), &slider);
  const POINT points[] = {{c.x - 6, c.y - 4}, {c.x + 5, c.y + 3}, centre_of(status),
                          {c.x + 2, c.y - 6}, centre_of(slider),  {c.x - 3, c.y + 5}};
  for (const POINT& p : points) {
    pointer_step(p);
    pump_for(80);
  }
  send(program.main(), WM_NULL);
  pump_for(200);
}

// The end of every case here: no capture, the crosshair in its box, and
// moves over the program with no button held leave `fields` as they are.
// Then a plain drag onto `target` picks as always.
void check_no_drag_left(ProgramWindow& program, const PickerFields& fields, TargetWindow& target,
                        const std::wstring& title) {
  check(wait_until(2000, [&] { return program.capture() == nullptr; }),
        "no window of the program holds the capture (" + thread_state(program) + ")");
  check(crosshair_in_box(program), "the crosshair is back in its box");
  say("-- the pointer moves over the program, no button held");
  hover_over_program(program);
  check(program.fields() == fields, "moves with no button held changed no field: " +
                                        describe(program.fields()));
  check(program.capture() == nullptr, "no capture after the moves");

  say("-- a plain drag onto the target picks as always");
  const POINT again{70, 90};
  drag_picker(program, over_target(target, again), 5);
  check_fields(program.fields(), fields_for(target.handle(), title, again.x, again.y));
}

// Background mode on and a target picked; a click on the program's
// caption, Alt+Space and one Esc (the system menu closes; the window may
// stay in menu mode). Then the crosshair is dragged onto a second window
// and released: the drag picks as any drag does, or does nothing if the
// system takes the press, and leaves no drag behind. The second window
// never gets a button release without its press.
void picker_after_system_menu_case(const CaseContext& context) {
  ProgramWindow program(context);
  program.set_background(true);
  TargetWindow first(kFirstTitle, kFirstOuter);
  TargetWindow second(kTargetTitle, kSecondOuter);
  const POINT first_client{50, 40};
  drag_picker(program, over_target(first, first_client), 5);
  const PickerFields picked = fields_for(first.handle(), kFirstTitle, first_client.x,
                                         first_client.y);
  check_fields(program.fields(), picked);

  say("-- a click on the caption, Alt+Space, one Esc");
  const RECT outer = window_rect_of(program.main());
  const POINT caption{(outer.left + outer.right) / 2,
                      outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
  require(move_cursor_to(caption), "the cursor rests on the caption");
  left_down();
  pump_for(150);
  left_up();
  pump_for(300);
  say("  after the click: %s", thread_state(program).c_str());
  press_key_with(VK_MENU, VK_SPACE);
  pump_for(500);
  say("  after Alt+Space: %s", thread_state(program).c_str());
  press_key(VK_ESCAPE);
  pump_for(500);
  say("  after Esc: %s", thread_state(program).c_str());
  require(program.alive(), "the program runs and answers");

  say("-- a drag from the crosshair onto the second window");
  const POINT second_client{120, 60};
  const POINT to = over_target(second, second_client);
  const POINT from = program.picker_centre();
  // The menu mode holds the mouse, so the careful move_cursor_to cannot
  // see the X pointer agree: a settled step instead.
  pointer_settled(from, 300);
  second.clear();
  {
    LeftButtonHeld held;
    pump_for(300);
    say("  after the press: %s", thread_state(program).c_str());
    for (int i = 1; i <= 5; ++i) {
      pointer_step(step_between(from, to, i, 5));
      pump_for(40);
    }
    pointer_settled(to, 300);
    held.release();
  }
  send(program.main(), WM_NULL);
  pump_for(300);
  say("  after the release: %s", thread_state(program).c_str());
  const PickerFields after = program.fields();
  const PickerFields picked_second = fields_for(second.handle(), kTargetTitle, second_client.x,
                                                second_client.y);
  check(after == picked || after == picked_second,
        "the drag picked the second window, or left the first pick as it was: " +
            describe(after));
  const std::size_t presses = second.messages_of(WM_LBUTTONDOWN).size();
  const std::size_t releases = second.messages_of(WM_LBUTTONUP).size();
  check(releases == presses,
        format("the second window got as many button releases as presses (%zu, %zu):%s",
               releases, presses, list_messages(second.messages_of(WM_LBUTTONUP)).c_str()));
  check_no_drag_left(program, after, second, kTargetTitle);
  program.close_and_check_exit();
}

// What interrupts a drag held over the target.
enum class Interruption { alt_tab, window_to_front, escape };

const char* name_of(Interruption i) {
  switch (i) {
    case Interruption::alt_tab: return "Alt+Tab";
    case Interruption::window_to_front: return "another window coming to the front";
    case Interruption::escape: return "Esc";
  }
  return "?";
}

// A drag onto the target, held there while `interruption` happens with the
// button still down: the drag ends at once (the capture given back, the
// crosshair back in its box, the fields as the last movement left them);
// moving on over the target and releasing there change nothing.
void interrupted_drag(const CaseContext& context, Interruption interruption) {
  ProgramWindow program(context);
  program.set_background(true);
  TargetWindow target(kTargetTitle, kTargetOuter);
  TargetWindow other(L"e2e other window", RECT{40, 420, 300, 600});
  const POINT client{120, 45};
  const POINT to = over_target(target, client);
  // The keys go to the program's window, as after a click on it.
  HWND box = program.background_box();
  require(focus_window(box) == box, "the check box has the keyboard focus");
  const POINT from = program.picker_centre();
  require(move_cursor_to(from), "the cursor rests on the picker's centre");

  const PickerFields kept = fields_for(target.handle(), kTargetTitle, client.x, client.y);
  {
    LeftButtonHeld held;
    carry_crosshair_to(program, from, to, client);

    say("-- %s, the button still down", name_of(interruption));
    switch (interruption) {
      case Interruption::alt_tab: {
        // Wine has no task switcher: between Tab and the release of Alt
        // the driver brings the next window to the front, as the switcher
        // would.
        const BYTE alt = static_cast<BYTE>(MapVirtualKeyW(VK_MENU, MAPVK_VK_TO_VSC));
        keybd_event(VK_MENU, alt, 0, 0);
        pump_for(30);
        press_key(VK_TAB);
        pump_for(100);
        SetForegroundWindow(other.handle());
        pump_for(100);
        keybd_event(VK_MENU, alt, KEYEVENTF_KEYUP, 0);
        break;
      }
      case Interruption::window_to_front:
        SetForegroundWindow(other.handle());
        break;
      case Interruption::escape:
        press_key(VK_ESCAPE);
        break;
    }
    pump_for(300);
    require(program.alive(), "the program runs and answers");
    check(wait_until(2000, [&] { return program.capture() == nullptr; }),
          "the drag ended: no window of the program holds the capture (" +
              thread_state(program) + ")");
    send(program.main(), WM_NULL);
    pump_for(200);
    check(crosshair_in_box(program), "the crosshair is back in its box");
    check_fields(program.fields(), kept);

    say("  the pointer moves on over the target, then the button is released");
    for (int i = 1; i <= 3; ++i) {
      pointer_step(POINT{to.x + 7 * i, to.y + 4 * i});
      pump_for(60);
    }
    held.release();
  }
  send(program.main(), WM_NULL);
  pump_for(200);
  check(program.fields() == kept, "neither the moves nor the release changed a field: " +
                                      describe(program.fields()));
  check_no_drag_left(program, kept, target, kTargetTitle);
  program.close_and_check_exit();
}

void picker_alt_tab_case(const CaseContext& context) {
  interrupted_drag(context, Interruption::alt_tab);
}
void picker_window_to_front_case(const CaseContext& context) {
  interrupted_drag(context, Interruption::window_to_front);
}
void picker_escape_case(const CaseContext& context) {
  interrupted_drag(context, Interruption::escape);
}

const CaseRegistration system_menu_registration{
    "picker-after-system-menu",
    "after Alt+Space and Esc a drag picks or does nothing, and leaves no drag behind",
    &picker_after_system_menu_case};
const CaseRegistration alt_tab_registration{
    "picker-alt-tab", "Alt+Tab during a drag ends it cleanly", &picker_alt_tab_case};
const CaseRegistration window_to_front_registration{
    "picker-window-to-front", "a window coming to the front during a drag ends it cleanly",
    &picker_window_to_front_case};
const CaseRegistration escape_registration{
    "picker-escape", "Esc during a drag ends it cleanly and leaves the window open",
    &picker_escape_case};

}  // namespace
}  // namespace e2e
