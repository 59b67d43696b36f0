// Dragging with the real mouse, through the system's input stream: pointer
// steps and button presses, the careful drag of the picker cases, and the
// quick drag of the drag loop and the soak.
#pragma once

#include <windows.h>

#include <string>

#include "program_window.h"
#include "target_window.h"

namespace e2e {

// Pointer and button, through the system's input stream, without waiting.
// A step sets Wine's place of the cursor and queues a move event there,
// which the window under the pointer (or the capture) receives.
void pointer_step(POINT screen);
// A step that stays: Wine's warp of the X pointer grabs the pointer for a
// moment, and the desktop process handles the crossing event of that grab
// as a move to where the pointer was before, which can put Wine's cursor
// back there just after the step. Watches the cursor for `settle_ms` and
// steps again when it was put back (harmless then: the X pointer is
// already there). Returns how many steps were made again.
int pointer_settled(POINT screen, DWORD settle_ms);
void left_down();
void left_up();

// The left button held down for as long as this lives: let go by release(),
// or on the way out when a failed check ends the case early, so that the
// cases that follow never start with the button down.
class LeftButtonHeld {
 public:
  LeftButtonHeld() { left_down(); }
  ~LeftButtonHeld() { release(); }
  LeftButtonHeld(const LeftButtonHeld&) = delete;
  LeftButtonHeld& operator=(const LeftButtonHeld&) = delete;
  void release() {
    if (down_) left_up();
    down_ = false;
  }

 private:
  bool down_ = true;
};

// The careful drag of the single-pick cases: the pointer is parked on the
// picker's centre (move_cursor_to), pressed, taken to `to` in `steps` moves
// with the driver's messages pumped between them, and released; the
// capture is checked after the press and after the release. `while_held`
// runs with the button down and the pointer at `to`.
template <typename F>
void drag_picker(ProgramWindow& program, POINT to, int steps, F while_held);
void drag_picker(ProgramWindow& program, POINT to, int steps);

// One quick drag from the picker's centre to a point of the target: the
// pointer jumps into the target and moves to the point in `steps` steps,
// each held in place against the desktop putting it back (see
// pointer_settled). Should the cursor still be put back late, a press that
// the picker did not get is made again, and the last step is made again
// until the fields show the point and keep showing it; the caller reports
// how often that was needed.
struct QuickDrag {
  bool pressed = false, picked = false, released = false, kept = false;
  int presses = 0, final_moves = 0, put_back = 0;
  std::string trouble;  // what went wrong the first time something did
  void note(const std::string& what) {
    if (trouble.empty()) trouble = what;
  }
};
QuickDrag quick_drag(const ProgramWindow& program, const TargetWindow& target, POINT from,
                     POINT client, int steps);

// Implementation of the template above.
void drag_picker_begin(ProgramWindow& program, POINT to, int steps);
void drag_picker_end(ProgramWindow& program);

template <typename F>
void drag_picker(ProgramWindow& program, POINT to, int steps, F while_held) {
  drag_picker_begin(program, to, steps);
  try {
    while_held();
  } catch (...) {
    left_up();  // never leave the button down for the cases that follow
    throw;
  }
  drag_picker_end(program);
}

}  // namespace e2e
