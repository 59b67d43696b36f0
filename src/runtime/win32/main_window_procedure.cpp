// The main window's procedure: the controls' notifications handed to their
// kinds, controls' pointers, a change of DPI and the window's destruction;
// and finding a control by its window.
#include "runtime/win32/fatal.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

ControlState* Win32Form::from_window(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  if (hwnd == controls_[0].hwnd) return &controls_[0];
  const int id = GetDlgCtrlID(hwnd);
  if (id <= 0 || id >= static_cast<int>(controls_.size())) return nullptr;
  ControlState& c = controls_[static_cast<std::size_t>(id)];
  return c.hwnd == hwnd ? &c : nullptr;
}

LRESULT Win32Form::notify(UINT message, WPARAM wparam, LPARAM lparam) {
  if (ControlState* c = from_window(notifying_window(message, lparam))) {
    LRESULT result = 0;
    if (control_kind(c->kind()).notify(*this, *c, message, wparam, lparam, &result)) return result;
  }
  return DefWindowProcW(main_window(), message, wparam, lparam);
}

bool Win32Form::end_mouse_capture() {
  HWND holder = GetCapture();
  HWND main = main_window();
  if (holder == nullptr || main == nullptr || (holder != main && !IsChild(main, holder)))
    return false;
  ReleaseCapture();
  return true;
}

// ---------------------------------------------------------------------------
// Window procedures

LRESULT Win32Form::main_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Diagnostics for soak tests: how many handles of each kind the run
  // time's owners hold right now (GetGuiResources does not count under
  // every platform).
  static const UINT live_handles_message = RegisterWindowMessageW(kLiveHandlesMessage);
  if (message == live_handles_message) return live_handle_count(static_cast<int>(wparam));
  if (is_notification(message)) return notify(message, wparam, lparam);
  switch (message) {
    case WM_DPICHANGED:
      change_dpi(LOWORD(wparam), reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_GETDPISCALEDSIZE: {
      // The outer size at the new DPI, so that the system's suggested
      // rectangle has exactly the scaled client area.
      const ScaledSize size = outer_size(LOWORD(wparam));
      auto* proposed = reinterpret_cast<SIZE*>(lparam);
      proposed->cx = size.width;
      proposed->cy = size.height;
      return TRUE;
    }
    // The system takes the mouse from the window: whatever drag a control
    // of it holds ends.
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) raise(0, Event::mouse_taken);
      break;
    case WM_CANCELMODE:
    case WM_ENTERMENULOOP:
      raise(0, Event::mouse_taken);
      break;
    case WM_SETCURSOR:
      if (set_cursor_for(reinterpret_cast<HWND>(wparam), lparam)) return TRUE;
      break;
    case WM_DESTROY:
      raise(0, Event::destroying);
      stop_timers();
      for (ControlState& c : controls_) c.timer_window.reset();
      return 0;
    case WM_NCDESTROY:
      for (ControlState& c : controls_) c.hwnd = nullptr;
      // A fatal error ends the process itself, after its box; a quit
      // message would end the box's loop before anyone saw it.
      if (!ending_fatally()) PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace pelvrin::win32
