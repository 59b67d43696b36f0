#include "clicking/win32/click_platform_win32.h"

#include <windows.h>

#include "clicking/click_in_flight.h"
#include "clicking/click_platform.h"
#include "runtime/win32/handles.h"

namespace pelvrin {

namespace {

using win32::to_hwnd;

// Runs on the GUI thread, from its message retrieval, once the target's
// thread has handled the WM_NULL.
void CALLBACK answer_arrived(HWND, UINT, ULONG_PTR cookie, LRESULT) {
  background_click_answered(static_cast<std::uintptr_t>(cookie));
}

class Win32ClickPlatform final : public ClickPlatform {
 public:
  std::uintptr_t desktop_window() override {
    return reinterpret_cast<std::uintptr_t>(GetDesktopWindow());
  }

  bool is_window(std::uintptr_t window) override { return IsWindow(to_hwnd(window)) != FALSE; }

  bool is_own_window(std::uintptr_t window) override {
    DWORD process = 0;
    return GetWindowThreadProcessId(to_hwnd(window), &process) != 0 &&
           process == GetCurrentProcessId();
  }

  PostResult post_message(std::uintptr_t window, std::uint32_t message, std::uintptr_t wparam,
                          std::intptr_t lparam) override {
    if (PostMessageA(to_hwnd(window), message, static_cast<WPARAM>(wparam),
                     static_cast<LPARAM>(lparam))) {
      return PostResult::posted;
    }
    // Access denied (a target with higher rights), a full queue
    // (ERROR_NOT_ENOUGH_QUOTA) and whatever else the system may answer are
    // refusals; only a window that went away in the meantime is not.
    return GetLastError() == ERROR_INVALID_WINDOW_HANDLE ? PostResult::no_window
                                                         : PostResult::refused;
  }

  bool request_answer(std::uintptr_t window, std::uintptr_t cookie) override {
    return SendMessageCallbackW(to_hwnd(window), WM_NULL, 0, 0, &answer_arrived,
                                static_cast<ULONG_PTR>(cookie)) != FALSE;
  }

  void mouse_event(std::uint32_t flags) override { ::mouse_event(flags, 0, 0, 0, 0); }
};

Win32ClickPlatform g_win32_click_platform;

}  // namespace

void install_win32_click_platform() { set_click_platform(&g_win32_click_platform); }

}  // namespace pelvrin
