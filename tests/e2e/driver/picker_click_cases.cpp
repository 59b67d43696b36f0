// The crosshair picker used the way a user who clicks rather than drags
// uses it, and the ways a drag can be cut short: clicks on the crosshair
// pick nothing and leave no mouse capture behind, a press posted to the
// disabled picker is ignored, a drag that loses the capture ends cleanly,
// and a new pick made while background clicking runs takes over only at
// the release. All mouse input is real (mouse_event through the system's
// input stream), except the press posted to the disabled picker.
#include <string>
#include <vector>

#include "click_checks.h"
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

// 16 x 16 pixels around the picker's centre: some are not white while the
// crosshair is in the box.
RECT picker_middle(const ProgramWindow& program) {
  const POINT c = program.picker_centre();
  return RECT{c.x - 8, c.y - 8, c.x + 8, c.y + 8};
}

// The messages of posted clicks among those a window received: the moves
// that carry MK_RBUTTON, the presses and the releases.
std::vector<MouseMessage> clicks_in(const std::vector<MouseMessage>& messages) {
  std::vector<MouseMessage> clicks;
  for (const MouseMessage& m : messages) {
    if ((m.message == WM_MOUSEMOVE && m.wparam == MK_RBUTTON) || m.message == WM_LBUTTONDOWN ||
        m.message == WM_LBUTTONUP) {
      clicks.push_back(m);
    }
  }
  return clicks;
}

// Watches the capture (GetGUIThreadInfo of the program's thread) for `ms`
// and reports whether any window of the program held it at any moment.
bool capture_held_within(const ProgramWindow& program, DWORD ms, HWND* holder) {
  *holder = nullptr;
  wait_until(ms, [&] {
    *holder = program.capture();
    return *holder != nullptr;
  });
  return *holder != nullptr;
}

// A press and a release on the crosshair, with the mouse standing still,
// change nothing: the fields and labels stay, no capture is left, and the
// crosshair is back in its box. Then five quick clicks, their presses and
// releases queued faster than the program handles them.
void picker_clicks_case(const CaseContext& context) {
  ProgramWindow program(context);
  program.set_background(true);
  const PickerFields before = program.fields();
  say("  before: %s", describe(before).c_str());
  const POINT centre = program.picker_centre();
  require(move_cursor_to(centre), "the cursor rests on the picker's centre");
  pump_for(200);

  say("-- one click on the crosshair, the mouse standing still");
  left_down();
  const bool captured = wait_until(2000, [&] { return program.capture() == program.picker(); });
  check(captured, "the press started a drag: the picker holds the capture");
  pump_for(200);
  left_up();
  check(wait_until(2000, [&] { return program.capture() == nullptr; }),
        "no window of the program holds the capture after the release");
  send(program.main(), WM_NULL);
  pump_for(300);
  PickerFields after = program.fields();
  check(after == before, "no field or label changed: " + describe(after));
  check(non_white_pixels(picker_middle(program)) > 0, "the crosshair is back in its box");

  say("-- five quick clicks on the crosshair");
  for (int i = 0; i < 5; ++i) {
    left_down();
    left_up();
  }
  send(program.main(), WM_NULL);
  pump_for(300);
  HWND holder = nullptr;
  const bool held = capture_held_within(program, 1000, &holder);
  check(!held, format("no capture is left in the following second (holder: %p)",
                      static_cast<void*>(holder)));
  after = program.fields();
  check(after == before, "no field or label changed: " + describe(after));
  check(non_white_pixels(picker_middle(program)) > 0, "the crosshair is in its box");

  program.close_and_check_exit();
}

// Background mode off: the picker is disabled. The system keeps the mouse
// from it, but not a message posted to it by another program: such a press
// must start no drag either.
void picker_disabled_posted_case(const CaseContext& context) {
  ProgramWindow program(context);
  require(wait_until(3000, [&] { return !IsWindowEnabled(program.picker()); }),
          "the picker is disabled (background mode off)");
  require(move_cursor_to(kParking), "the cursor is parked away from the program");
  pump_for(300);
  const PickerFields before = program.fields();

  say("  WM_LBUTTONDOWN posted to the disabled picker");
  PostMessageW(program.picker(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(19, 17));
  send(program.main(), WM_NULL);
  pump_for(300);
  HWND holder = nullptr;
  const bool held = capture_held_within(program, 500, &holder);
  check(!held, format("the program takes no capture (holder: %p)", static_cast<void*>(holder)));
  check(non_white_pixels(picker_middle(program)) > 0, "the crosshair stays in its box");

  PostMessageW(program.picker(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-200, 40));
  PostMessageW(program.picker(), WM_LBUTTONUP, 0, MAKELPARAM(-200, 40));
  send(program.main(), WM_NULL);
  pump_for(200);
  const PickerFields after = program.fields();
  check(after == before, "no field or label changed: " + describe(after));
  program.close_and_check_exit();
}

// A drag that loses the capture half way ends as a release would: no
// capture, the crosshair back in its box, the fields as the last movement
// left them, and later hovers over the box change nothing. A drag after
// that picks as always.
// The capture goes to the check box here: the user presses Space on it
// (it has the focus) with the button still down, and the check box takes
// the capture for the key press. Under Wine a window of another process
// coming to the front leaves the program's capture alone, so that way of
// losing it is held by the unit tests over the fake platform only.
void picker_capture_lost_case(const CaseContext& context) {
  ProgramWindow program(context);
  program.set_background(true);
  TargetWindow target(kTargetTitle, kTargetOuter);
  const POINT client{120, 45};
  const POINT to = over_target(target, client);
  HWND box = program.background_box();
  require(focus_window(box) == box, "the check box has the keyboard focus");
  const POINT from = program.picker_centre();
  require(move_cursor_to(from), "the cursor rests on the picker's centre");

  LeftButtonHeld held;
  {
    carry_crosshair_to(program, from, to, client);

    say("  Space on the focused check box, the mouse button still down");
    press_key(VK_SPACE);
    check(wait_until(3000, [&] { return program.capture() == nullptr; }),
          "no window of the program holds the capture (holder: " +
              format("%p", static_cast<void*>(program.capture())) + ")");
    send(program.main(), WM_NULL);
    pump_for(300);
    check(non_white_pixels(picker_middle(program)) > 0, "the crosshair is back in its box");
    const PickerFields kept = fields_for(target.handle(), kTargetTitle, client.x, client.y);
    check_fields(program.fields(), kept);
    held.release();

    say("  background mode on again; the pointer hovers over the picker");
    program.set_background(true);
    for (int i = 0; i < 4; ++i) {
      pointer_step(POINT{from.x - 6 + 4 * i, from.y - 3 + 2 * i});
      pump_for(60);
    }
    send(program.main(), WM_NULL);
    pump_for(200);
    check(program.fields() == kept, "hovering changed no field: " + describe(program.fields()));
    check(program.capture() == nullptr, "no capture after the hover");
  }

  say("-- a drag onto the target picks as always");
  const POINT again{60, 100};
  drag_picker(program, over_target(target, again), 5);
  check_fields(program.fields(), fields_for(target.handle(), kTargetTitle, again.x, again.y));
  program.close_and_check_exit();
}

// Background clicking at 20 ms into target A; a real drag from the
// crosshair over a third window onto target B. A gets the clicks until the
// release, the third window none, B every one after, and the clicks never
// go into the picker box: the drag runs undisturbed.
void repick_while_clicking_case(const CaseContext& context) {
  ProgramWindow clicker(context);
  clicker.set_background(true);
  clicker.set_interval(20);
  TargetWindow a(L"e2e target A", RECT{40, 40, 300, 200});
  TargetWindow third(L"e2e third window", RECT{40, 230, 300, 420});
  TargetWindow b(L"e2e target B", RECT{40, 450, 300, 640});
  const POINT a_client{30, 20}, b_client{150, 80};
  clicker.set_target(a.handle(), a_client.x, a_client.y);
  require(move_cursor_to(kParking), "the cursor is parked away from every window");
  pump_for(200);

  say("  F10: clicking into A at %ld,%ld every 20 ms", a_client.x, a_client.y);
  require(clicker.press_and_wait_status(VK_F10, kStatusStarted), "clicking started");
  require(wait_until(3000, [&] { return a.messages_of(WM_LBUTTONUP).size() >= 3; }),
          "A gets clicks");

  const POINT from = clicker.picker_centre();
  require(move_cursor_to(from), "the cursor rests on the picker's centre");
  const std::size_t a_before_press = a.messages_of(WM_LBUTTONUP).size();
  third.clear();
  b.clear();
  say("  the crosshair pressed, dragged over the third window onto B");
  LeftButtonHeld held;
  std::size_t a_during = 0, b_during = 0;
  {
    require(wait_until(2000, [&] { return clicker.capture() == clicker.picker(); }),
            "the press started a drag: the picker holds the capture");
    const POINT over_third = third.to_screen(POINT{130, 90});
    const POINT onto_b = b.to_screen(b_client);
    require(WindowFromPoint(over_third) == third.handle(), "the path crosses the third window");
    for (int i = 1; i <= 4; ++i) {
      pointer_step(step_between(from, over_third, i, 4));
      pump_for(40);
    }
    for (int i = 0; i < 4; ++i) {  // lingers over the third window
      pointer_step(POINT{over_third.x + 5 * i, over_third.y + 3 * i});
      pump_for(60);
    }
    for (int i = 1; i <= 4; ++i) {
      pointer_step(step_between(over_third, onto_b, i, 4));
      pump_for(40);
    }
    require(move_cursor_to(onto_b), "the cursor rests on B");
    pump_for(300);  // held over B
    check(clicker.capture() == clicker.picker(),
          "the picker still holds the capture before the release");
    a_during = a.messages_of(WM_LBUTTONUP).size() - a_before_press;
    b_during = clicks_in(b.messages()).size();
  }
  held.release();
  check(wait_until(2000, [&] { return clicker.capture() == nullptr; }),
        "no capture is left after the release");
  require(wait_until(3000, [&] { return b.messages_of(WM_LBUTTONUP).size() >= 5; }),
          "B gets clicks after the release");
  require(clicker.press_and_wait_status(VK_F11, kStatusStopped), "clicking stopped");
  pump_for(300);

  check(a_during >= 5, format("A kept getting clicks while the button was down (%zu)", a_during));
  check(b_during == 0, format("B got no click while the button was down (%zu)", b_during));
  // The real mouse's own moves (MK_LBUTTON while the button is down) are
  // not clicks; under Wine they reach a window of another process under
  // the pointer despite the capture.
  const std::vector<MouseMessage> third_clicks = clicks_in(third.messages());
  check(third_clicks.empty(),
        "the third window got no click; it got:" + list_messages(third_clicks));

  // Clicks are stamped when they are posted: A's last came no later than
  // B's first.
  const std::vector<MouseMessage> a_ups = a.messages_of(WM_LBUTTONUP);
  const std::vector<MouseMessage> b_ups = b.messages_of(WM_LBUTTONUP);
  const DWORD a_last = a_ups.back().time, b_first = b_ups.front().time;
  check(static_cast<LONG>(b_first - a_last) >= 0,
        format("A's last click (posted at %lu) came before B's first (at %lu)", a_last, b_first));
  check_click_sequence(clicks_in(b.messages()), {point_value(b_client.x, b_client.y)},
                       "B, after the release", kCutAtEnd);
  check(text_of(clicker.field_handle()) == handle_text(b.handle()),
        "the handle field names B");
  check(clicker.capture() == nullptr, "no capture is left after F11");
  clicker.close_and_check_exit();
}

const CaseRegistration picker_clicks_registration{
    "picker-clicks", "clicks on the crosshair pick nothing and leave no capture",
    &picker_clicks_case};
const CaseRegistration picker_disabled_posted_registration{
    "picker-disabled-posted", "a press posted to the disabled picker takes no capture",
    &picker_disabled_posted_case};
const CaseRegistration picker_capture_lost_registration{
    "picker-capture-lost", "a drag that loses the capture ends as a release would",
    &picker_capture_lost_case};
const CaseRegistration repick_while_clicking_registration{
    "repick-while-clicking", "a new pick while clicking takes over at the release",
    &repick_while_clicking_case};

}  // namespace
}  // namespace e2e
