// The slider's thumb dragged with the real mouse: the speed label follows
// while the button is held, and the thumb stays where it was let go.
#include <windows.h>

#include <commctrl.h>

#include "drag.h"
#include "framework.h"
#include "picker_drive.h"
#include "points.h"
#include "program_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

// Where a trackbar like the program's draws its thumb. Thumb rectangles do
// not cross between processes (TBM_GETTHUMBRECT takes a pointer), so a
// twin of the same class, style, size and range, made here, is asked.
class TwinTrackbar {
 public:
  explicit TwinTrackbar(HWND original) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    RECT r{};
    GetWindowRect(original, &r);
    const LONG style = GetWindowLongW(original, GWL_STYLE) & ~(WS_VISIBLE | WS_CHILD);
    parent_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 400, 100, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    twin_ = CreateWindowExW(GetWindowLongW(original, GWL_EXSTYLE), TRACKBAR_CLASSW, L"",
                            style | WS_CHILD, 0, 0, r.right - r.left, r.bottom - r.top, parent_,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    if (twin_ == nullptr) fail(format("cannot make a trackbar here (error %lu)", GetLastError()));
    SendMessageW(twin_, TBM_SETRANGEMIN, FALSE, send(original, TBM_GETRANGEMIN));
    SendMessageW(twin_, TBM_SETRANGEMAX, FALSE, send(original, TBM_GETRANGEMAX));
    SendMessageW(twin_, TBM_SETTICFREQ, 1, 0);
    original_ = original;
  }
  ~TwinTrackbar() { DestroyWindow(parent_); }
  TwinTrackbar(const TwinTrackbar&) = delete;
  TwinTrackbar& operator=(const TwinTrackbar&) = delete;

  // The centre of the thumb at `position`, on screen over the original.
  POINT thumb_centre(int position) const {
    SendMessageW(twin_, TBM_SETPOS, TRUE, position);
    RECT thumb{};
    SendMessageW(twin_, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    POINT p = centre_of(thumb);
    ClientToScreen(original_, &p);
    return p;
  }

 private:
  HWND parent_ = nullptr, twin_ = nullptr, original_ = nullptr;
};

void slider_drag_case(const CaseContext& context) {
  ProgramWindow program(context);
  HWND slider = program.slider();
  const int start = static_cast<int>(send(slider, TBM_GETPOS));
  require(start == 1, format("the slider starts at 1 (it is at %d)", start));
  TwinTrackbar twin(slider);
  const POINT from = twin.thumb_centre(start);
  RECT track{};
  GetWindowRect(slider, &track);
  const POINT middle{from.x + (track.right - track.left) / 3, from.y};
  const POINT to{from.x + 2 * (track.right - track.left) / 3, from.y};
  say("  slider on screen %s; thumb at %ld,%ld", describe(track).c_str(), from.x, from.y);

  require(move_cursor_to(from), "the cursor rests on the thumb");
  say("  left button down on the thumb");
  LeftButtonHeld held;
  int mid_position = 0;
  {
    const bool captured = wait_until(5000, [&] { return program.capture() == slider; });
    require(captured, "the slider holds the mouse capture after the press");
    for (int i = 1; i <= 6; ++i) {
      pointer_settled(step_between(from, middle, i, 6), 20);
      pump_for(30);
    }
    // Mid-drag, the button still down: the label shows where the thumb is.
    std::wstring label;
    const bool followed = wait_until(5000, [&] {
      mid_position = static_cast<int>(send(slider, TBM_GETPOS));
      label = text_of(program.speed());
      return mid_position > 1000 && label == speed_text(mid_position);
    });
    check(followed, format("while the button is held at %ld,%ld the slider is at %d and the "
                           "speed label reads %s",
                           middle.x, middle.y, mid_position, quoted(label).c_str()));
    const POINT thumb = twin.thumb_centre(mid_position);
    check(std::abs(thumb.x - middle.x) <= 1,
          format("the thumb is under the mouse: at position %d its centre is at x %ld, the "
                 "mouse at %ld", mid_position, thumb.x, middle.x));
    check(program.capture() == slider, "the slider still holds the capture (the drag goes on)");
    for (int i = 1; i <= 6; ++i) {
      pointer_settled(step_between(middle, to, i, 6), 20);
      pump_for(30);
    }
    require(move_cursor_to(to), format("the cursor rests at %ld,%ld", to.x, to.y));
  }
  say("  left button up");
  held.release();
  check(wait_until(3000, [&] { return program.capture() == nullptr; }),
        "the slider gives the capture back at the release");
  send(program.main(), WM_NULL);  // the release has been handled

  const int end = static_cast<int>(send(slider, TBM_GETPOS));
  const POINT thumb = twin.thumb_centre(end);
  check(end > mid_position, format("the drag went on past the middle: %d after %d", end,
                                   mid_position));
  check(std::abs(thumb.x - to.x) <= 1,
        format("the thumb stays where it was let go: at position %d its centre is at x %ld, "
               "the release at %ld", end, thumb.x, to.x));
  check_equal(text_of(program.speed()), speed_text(end), "标签2 after the release");
  require(move_cursor_to(kParking), "the cursor is parked away from the window");
  pump_for(300);
  check_equal(send(slider, TBM_GETPOS), end, "the slider's position a moment later");
  program.close_and_check_exit();
}

const CaseRegistration slider_drag_registration{
    "slider-drag", "the thumb dragged with the mouse: the speed label follows during the drag",
    &slider_drag_case};

}  // namespace
}  // namespace e2e
