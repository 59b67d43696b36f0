// The hotkey registry's platform calls on Windows: one thin call each, and
// the hotkey procedure that stands in front of the window's own.
#include "hotkeys/win32/hotkey_platform_win32.h"

#include <windows.h>

#include "hotkeys/hotkey_platform.h"
#include "hotkeys/hotkey_registry.h"
#include "runtime/win32/handles.h"

namespace pelvrin {
namespace {

using win32::to_hwnd;

// A hotkey message goes to the registry; every other message goes straight
// on to the procedure this one replaced, so that it passes the hotkey code
// once on its way to the window.
LRESULT CALLBACK hotkey_procedure(HWND window, UINT message, WPARAM wparam,
                                  LPARAM lparam) {
  if (run_hotkey_message(message, static_cast<std::uintptr_t>(wparam))) {
    return 0;
  }
  if (g_previous_window_procedure == 0) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return CallWindowProcW(reinterpret_cast<WNDPROC>(g_previous_window_procedure),
                         window, message, wparam, lparam);
}

class Win32HotkeyPlatform final : public HotkeyPlatform {
 public:
  bool register_hot_key(std::uintptr_t window, std::int32_t id,
                        std::uint32_t modifiers,
                        std::uint32_t key_code) override {
    return RegisterHotKey(to_hwnd(window), id, modifiers, key_code) != 0;
  }

  // The wide calls keep the window a Unicode window. Installed with the
  // A-named ones, the window would become an ANSI window and every text
  // message to it (the caption among them) would pass through the ANSI code
  // page and lose what that code page cannot hold: "Pelvrin（支持后台）"
  // would read "Pelvrin(????)" on any system whose code page is not 936.
  std::uintptr_t set_window_procedure(std::uintptr_t window) override {
    const LONG_PTR previous =
        SetWindowLongPtrW(to_hwnd(window), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(&hotkey_procedure));
    return static_cast<std::uintptr_t>(previous);
  }

  std::int64_t milliseconds_now() override {
    return static_cast<std::int64_t>(GetTickCount64());
  }

  void restore_window_procedure(std::uintptr_t window,
                                std::uintptr_t procedure) override {
    SetWindowLongPtrW(to_hwnd(window), GWLP_WNDPROC,
                      static_cast<LONG_PTR>(procedure));
  }
};

Win32HotkeyPlatform g_win32_hotkey_platform;

}  // namespace

void install_win32_hotkey_platform() {
  set_hotkey_platform(&g_win32_hotkey_platform);
}

}  // namespace pelvrin
