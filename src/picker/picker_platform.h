// The few platform calls that the target picker makes, behind an interface so
// that the picker itself stays free of Windows. The Windows adapter is in
// picker/win32/; unit tests install a fake.
#pragma once

#include <cstdint>

#include "picker/target_coordinates.h"

namespace pelvrin {

class PickerPlatform {
 public:
  virtual ~PickerPlatform() = default;

  // SetCapture: from now on all mouse input goes to `window`, wherever the
  // pointer is, until the capture is released.
  virtual void set_capture(std::uintptr_t window) = 0;

  // ReleaseCapture: mouse input goes to the window under the pointer again.
  virtual void release_capture() = 0;

  // GetCapture: the window of this thread that holds the mouse capture, 0
  // when none does (nobody, or a window of another thread).
  virtual std::uintptr_t capture_window() = 0;

  // Whether the left button is down as far as the input handled so far
  // tells (GetKeyState(VK_LBUTTON)): the logical button, whichever physical
  // one acts as it, as of the message being handled, so that a move queued
  // before the release still counts as one with the button down.
  virtual bool left_button_down() = 0;

  // WindowFromPoint: the window that contains the screen point, as the
  // system determines it (hidden and disabled windows are passed over), or 0
  // when there is none.
  virtual std::uintptr_t window_from_point(std::int32_t x, std::int32_t y) = 0;

  // GetCursorPos: the pointer's position in screen coordinates.
  virtual void cursor_pos(std::int32_t& x, std::int32_t& y) = 0;

  // ClientToScreen: turns a point of the window's client area into screen
  // coordinates, in place.
  virtual void client_to_screen(std::uintptr_t window, std::int32_t& x, std::int32_t& y) = 0;

  // How the system scales the window: its DPI awareness
  // (GetWindowDpiAwarenessContext), the DPI it draws for (GetDpiForWindow)
  // and the DPI of the monitor it is on (GetDpiForMonitor).
  virtual WindowScaling window_scaling(std::uintptr_t window) = 0;

  // The window's title as CP936 bytes, with the buffer rules of
  // GetWindowTextA: at most size - 1 bytes are copied, always followed by a
  // terminating zero (when size > 0). Returns the number of bytes copied,
  // without the zero. The cut at size - 1 may fall inside a double-byte
  // character; the caller deals with that.
  virtual std::int32_t window_text(std::uintptr_t window, char* buffer, std::int32_t size) = 0;
};

// Installs the platform that the picker uses from now on (not owned).
void set_picker_platform(PickerPlatform* platform);

}  // namespace pelvrin
