// What the clicking and reliability cases and the click-rate benchmark
// share besides the program's window (program_window.h): free places on
// the desktop for the windows they open, steps of background clicking that
// several cases take, and a window that holds a global hotkey.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework.h"
#include "process.h"
#include "program_window.h"

namespace e2e {

// A window's rectangle on the screen.
RECT window_rect_of(HWND window);

// A screen rectangle of the given size that does not overlap `avoid`,
// inside the 1024x768 desktop.
RECT free_rect(const RECT& avoid, int width, int height);
// A screen point outside every rectangle in `avoid`.
POINT free_point(const std::vector<RECT>& avoid);

// Parks the cursor away from the main window and from `place` (where the
// case's target goes), and sets background mode at 10 ms.
void ready_background_clicking(const ProgramWindow& app, const RECT& place);

// Background clicking at a window of the driver's own at `place` that is
// destroyed while the clicks go on: F10 starts the clicks, `at_least` of
// them must arrive within `timeout_ms`, the window goes, and for 1.5 s the
// program must keep running, answering and reading as started; F11 then
// stops it.
void destroy_target_while_clicking(const ProgramWindow& app, const RECT& place,
                                   std::size_t at_least, DWORD timeout_ms);

// A window of the driver's own that holds a global hotkey, as another
// program would, and counts the WM_HOTKEY messages it receives.
class HotkeyHolder {
 public:
  HotkeyHolder() {
    static bool registered = false;
    if (!registered) {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &HotkeyHolder::procedure;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = kClass;
      if (!RegisterClassW(&wc)) fail(format("RegisterClassW failed, error %lu", GetLastError()));
      registered = true;
    }
    window_ = CreateWindowExW(0, kClass, L"e2e hotkey holder", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) fail(format("CreateWindowExW failed, error %lu", GetLastError()));
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~HotkeyHolder() {
    UnregisterHotKey(window_, kId);
    DestroyWindow(window_);
  }
  HotkeyHolder(const HotkeyHolder&) = delete;
  HotkeyHolder& operator=(const HotkeyHolder&) = delete;

  bool take(UINT key) { return RegisterHotKey(window_, kId, 0, key) != FALSE; }
  // Gives the key up, as the other program would on its way out.
  bool give_up() { return UnregisterHotKey(window_, kId) != FALSE; }
  int fired() const { return fired_; }

 private:
  static constexpr wchar_t kClass[] = L"PelvrinE2eHotkeyHolder";
  static constexpr int kId = 0x4E1D;
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<HotkeyHolder*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message == WM_HOTKEY && wparam == kId) ++self->fired_;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  HWND window_ = nullptr;
  int fired_ = 0;
};

}  // namespace e2e
