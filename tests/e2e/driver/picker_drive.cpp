#include "picker_drive.h"

#include <string>
#include <vector>

#include "points.h"
#include "windows_util.h"

namespace e2e {

PickerFields fields_for(HWND window, const std::wstring& title, long x, long y) {
  PickerFields f;
  f.handle = handle_text(window);
  f.title = title;
  f.client_x = f.label_x = std::to_wstring(x);
  f.client_y = f.label_y = std::to_wstring(y);
  return f;
}

void carry_crosshair_to(const ProgramWindow& program, POINT from, POINT to, POINT client) {
  require(wait_until(2000, [&] { return program.capture() == program.picker(); }),
          "the press started a drag: the picker holds the capture");
  for (int i = 1; i <= 5; ++i) {
    pointer_step(step_between(from, to, i, 5));
    pump_for(40);
  }
  require(move_cursor_to(to), "the cursor rests on the target");
  require(wait_until(2000, [&] { return program.point_reads(client.x, client.y); }),
          "the fields follow the crosshair onto the target");
}

// ---------------------------------------------------------------------------

void check_fields(const PickerFields& seen, const PickerFields& expected) {
  check_equal(seen.handle, expected.handle, "编辑框_窗口句柄 (id 23)");
  check_equal(seen.title, expected.title, "编辑框_窗口标题 (id 25)");
  check_equal(seen.client_x, expected.client_x, "编辑框_Y (id 22), the client x");
  check_equal(seen.client_y, expected.client_y, "编辑框_X (id 21), the client y");
  check_equal(seen.label_y, expected.label_y, "标签14 (id 4), left of the coordinate row");
  check_equal(seen.label_x, expected.label_x, "标签15 (id 3), right of the coordinate row");
}

// A client point of the target on screen, checked to lie over the target.
POINT over_target(const TargetWindow& target, POINT client) {
  const POINT screen = target.to_screen(client);
  require(WindowFromPoint(screen) == target.handle(),
          format("client point %ld,%ld of the target (screen %ld,%ld) lies over the target",
                 client.x, client.y, screen.x, screen.y));
  return screen;
}

std::string list_messages(const std::vector<MouseMessage>& messages, std::size_t limit) {
  std::string s;
  for (std::size_t i = 0; i < messages.size() && i < limit; ++i)
    s += format(" [%s %llu %d,%d]", message_name(messages[i].message).c_str(),
                static_cast<unsigned long long>(messages[i].wparam), messages[i].x(), messages[i].y());
  if (messages.size() > limit) s += format(" ... (%zu in all)", messages.size());
  return s.empty() ? " nothing" : s;
}

// F10 starts background clicking, F11 stops it: every message the target
// receives in between is one of the three of a click, in order, at `client`.
void check_background_clicks(TargetWindow& target, POINT client) {
  require(move_cursor_to(kParking), "the cursor is parked away from both windows");
  pump_for(300);
  target.clear();

  say("  F10 (keybd_event)");
  press_key(VK_F10);
  const bool clicked =
      wait_until(5000, [&] { return target.messages_of(WM_LBUTTONUP).size() >= 5; });
  say("  F11 (keybd_event)");
  press_key(VK_F11);
  pump_for(300);  // clicks posted before F11 arrived are still on their way
  const std::vector<MouseMessage> until_stop = target.messages();
  pump_for(700);
  check(clicked, format("at least 5 clicks arrive within 5 s of F10 (%zu button-ups)",
                        target.messages_of(WM_LBUTTONUP).size()));
  check_equal(static_cast<long long>(target.messages().size()),
              static_cast<long long>(until_stop.size()),
              "messages received in the 700 ms after F11 had taken effect: none more, total");

  const auto point = static_cast<LPARAM>(point_value(client.x, client.y));
  struct Expected {
    UINT message;
    WPARAM wparam;
  };
  const Expected click[] = {{WM_MOUSEMOVE, 2}, {WM_LBUTTONDOWN, 1}, {WM_LBUTTONUP, 0}};
  std::size_t wrong = 0, first_wrong = 0;
  for (std::size_t i = 0; i < until_stop.size(); ++i) {
    const Expected& e = click[i % 3];
    const MouseMessage& m = until_stop[i];
    if (m.message != e.message || m.wparam != e.wparam || m.lparam != point) {
      if (wrong++ == 0) first_wrong = i;
    }
  }
  check(wrong == 0 && until_stop.size() % 3 == 0,
        format("%zu messages, each click WM_MOUSEMOVE 2, WM_LBUTTONDOWN 1, WM_LBUTTONUP 0 with "
               "lParam %ld (= %ld + 65536*%ld); %zu out of place%s; first:%s",
               until_stop.size(), static_cast<long>(point), client.x, client.y, wrong,
               wrong ? format(" from #%zu", first_wrong).c_str() : "",
               list_messages(until_stop, 6).c_str()));
}

void pick_and_check_clicks(ProgramWindow& program, TargetWindow& target, POINT client) {
  const POINT screen = over_target(target, client);
  drag_picker(program, screen, 6);
  check_fields(program.fields(), fields_for(target.handle(), kTargetTitle, client.x, client.y));
  check_background_clicks(target, client);
}

}  // namespace e2e
