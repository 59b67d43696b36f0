// The picker's pointer changes at once, with the mouse standing still: the
// idle pointer shows over the enabled picker, a press shows the crosshair
// and the release the idle pointer without any move, and turning
// background mode off and on leaves the pointer as it is.
#include "drag.h"
#include "framework.h"
#include "picker_drive.h"
#include "points.h"
#include "program_window.h"
#include "shown_pointer.h"
#include "windows_util.h"

namespace e2e {
namespace {

void picker_pointer_case(const CaseContext& context) {
  ProgramWindow program(context);
  program.set_background(true);
  const HCURSOR arrow = arrow_over_label(program.main());
  const POINT on_picker = program.picker_centre();
  require(move_cursor_to(on_picker), "the cursor rests on the picker");
  const HCURSOR idle = settled_pointer(5000, {arrow});
  check(idle != nullptr && idle != arrow,
        format("over the picker the idle pointer shows, not the labels' arrow (%s; the arrow %s)",
               describe_pointer(idle).c_str(), describe_pointer(arrow).c_str()));

  say("  left button down, the mouse standing still at %ld,%ld", on_picker.x, on_picker.y);
  LeftButtonHeld held;
  HCURSOR during = nullptr;
  {
    const bool captured = wait_until(5000, [&] { return program.capture() == program.picker(); });
    require(captured, "the picker holds the capture: a drag has begun");
    const bool changed = wait_until(5000, [&] {
      during = shown_pointer();
      return during != idle && during != arrow && during != nullptr;
    });
    POINT still{};
    GetCursorPos(&still);
    check(changed, format("the crosshair shows without any move: %s (idle %s, arrow %s)",
                          describe_pointer(during).c_str(), describe_pointer(idle).c_str(),
                          describe_pointer(arrow).c_str()));
    check(still.x == on_picker.x && still.y == on_picker.y,
          format("the mouse has not moved (it is at %ld,%ld)", still.x, still.y));
  }
  held.release();
  check(wait_until(5000, [&] { return program.capture() == nullptr; }),
        "the release ends the drag");
  // The idle pointer is made afresh: another handle, the same picture.
  HCURSOR after = nullptr;
  const bool back = wait_until(5000, [&] {
    after = shown_pointer();
    return after != during && after != arrow && after != nullptr;
  });
  check(back, format("after the release, without any move, the crosshair is gone and the arrow "
                     "does not show (%s)", describe_pointer(after).c_str()));
  // Where the pictures of another process's pointers can be read (not
  // under Wine), they tell the idle pointer from the crosshair.
  const std::vector<unsigned char> idle_picture = pointer_image(idle);
  if (idle_picture.empty()) {
    say("  (the pictures of the program's pointers cannot be read here: not compared)");
  } else {
    check(pointer_image(during) != idle_picture, "the crosshair's picture is not the idle one");
    check(pointer_image(after) == idle_picture, "after the release the idle picture is back");
  }

  // Background mode off and on again, the mouse resting on the picker: the
  // timer that mirrors the box onto the picker leaves its pointer alone.
  program.set_background(false);
  program.set_background(true);
  const HCURSOR toggled = settled_pointer(5000);
  check(toggled == after, format("after background mode went off and on the pointer is the same "
                                 "(%s)", describe_pointer(toggled).c_str()));
  require(move_cursor_to(kParking), "the cursor is parked away from the window");
  program.close_and_check_exit();
}

const CaseRegistration picker_pointer_registration{
    "picker-pointer", "over the picker the pointer changes at once, the mouse standing still",
    &picker_pointer_case};

}  // namespace
}  // namespace e2e
