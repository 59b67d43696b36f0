#include "drag.h"

#include "framework.h"
#include "points.h"
#include "windows_util.h"

namespace e2e {

void pointer_step(POINT p) {
  SetCursorPos(p.x, p.y);
  mouse_move_event(p);
}

int pointer_settled(POINT p, DWORD settle_ms) {
  pointer_step(p);
  int again = 0;
  const ULONGLONG end = GetTickCount64() + settle_ms;
  do {
    pump_for(1);
    POINT now{};
    GetCursorPos(&now);
    if (now.x != p.x || now.y != p.y) {
      pointer_step(p);
      ++again;
    }
  } while (GetTickCount64() < end && again < 20);
  return again;
}

void left_down() { mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0); }
void left_up() { mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0); }

// ---------------------------------------------------------------------------

namespace {

std::string describe_window(HWND w) {
  if (w == nullptr) return "none";
  return format("%p (id %d, class %s)", static_cast<void*>(w), GetDlgCtrlID(w),
                utf8(class_of(w)).c_str());
}

}  // namespace

void drag_picker_begin(ProgramWindow& program, POINT to, int steps) {
  const POINT from = program.picker_centre();
  require(move_cursor_to(from),
          format("the cursor rests on the picker's centre %ld,%ld", from.x, from.y));
  say("  left button down at %ld,%ld", from.x, from.y);
  left_down();
  try {
    if (IsWindowEnabled(program.picker())) {
      const bool captured = wait_until(2000, [&] { return program.capture() != nullptr; });
      check(captured && program.capture() == program.picker(),
            "the picker holds the mouse capture after the press (holder: " +
                describe_window(program.capture()) + ")");
    }
    say("  moving to %ld,%ld in %d steps", to.x, to.y, steps);
    for (int i = 1; i <= steps; ++i) {
      pointer_step(step_between(from, to, i, steps));
      pump_for(40);
    }
    // The last step once more, the careful way: it must hold when released.
    require(move_cursor_to(to), format("the cursor rests at %ld,%ld", to.x, to.y));
  } catch (...) {
    left_up();
    throw;
  }
}

void drag_picker_end(ProgramWindow& program) {
  POINT at{};
  GetCursorPos(&at);
  say("  left button up at %ld,%ld", at.x, at.y);
  left_up();
  const bool released = wait_until(2000, [&] { return program.capture() == nullptr; });
  check(released, "no window of the program holds the capture after the release (holder: " +
                      describe_window(program.capture()) + ")");
  pump_for(100);
}

void drag_picker(ProgramWindow& program, POINT to, int steps) {
  drag_picker(program, to, steps, [] {});
}

// ---------------------------------------------------------------------------

namespace {

// The moving part of a quick drag, with the button down.
void drag_on_target(const ProgramWindow& program, const TargetWindow& target, POINT client,
                    int steps, QuickDrag& d) {
  const POINT entry{client.x + 20, client.y + 15};
  for (int s = 0; s <= steps; ++s)
    d.put_back += pointer_settled(target.to_screen(step_between(entry, client, s, steps)), 2);
  const POINT to = target.to_screen(client);
  auto shown = [&] { return program.point_reads(client.x, client.y); };
  while (!d.picked && d.final_moves < 30) {
    if (++d.final_moves > 1) {
      d.note("the fields showed another point: " + describe(program.fields()));
      d.put_back += pointer_settled(to, 2);
    }
    d.picked = wait_briefly(50, shown) && (pump_for(5), shown());
  }
}

}  // namespace

QuickDrag quick_drag(const ProgramWindow& program, const TargetWindow& target, POINT from,
                     POINT client, int steps) {
  QuickDrag d;
  while (!d.pressed && d.presses < 5) {
    ++d.presses;
    d.put_back += pointer_settled(from, 4);
    left_down();
    d.pressed = wait_briefly(200, [&] { return program.capture() == program.picker(); });
    if (!d.pressed) {
      POINT now{};
      GetCursorPos(&now);
      d.note(format("press %d: the picker did not take the capture; cursor at %ld,%ld over %p, "
                    "capture held by %p",
                    d.presses, now.x, now.y, static_cast<void*>(WindowFromPoint(now)),
                    static_cast<void*>(program.capture())));
      left_up();
      pump_for(20);
    }
  }
  if (!d.pressed) return d;
  try {
    drag_on_target(program, target, client, steps, d);
  } catch (...) {
    left_up();  // never leave the button down for the cases that follow
    throw;
  }
  left_up();
  d.released = wait_briefly(2000, [&] { return program.capture() == nullptr; });
  // Returns once the program has handled the release completely.
  send(program.main(), WM_NULL);
  // The release writes nothing: the fields keep the last move's point.
  d.kept = program.point_reads(client.x, client.y);
  if (!d.kept) d.note("after the release the fields read: " + describe(program.fields()));
  return d;
}

}  // namespace e2e
