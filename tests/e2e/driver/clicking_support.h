// What the clicking cases and the click-rate benchmark share besides the
// program's window (program_window.h): free places on the desktop for the
// windows they open, and a window that holds a global hotkey.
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
