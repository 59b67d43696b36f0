// The main window's procedure: label colours, the slider's notifications,
// controls' pointers, a change of DPI and the window's destruction; and the
// raising of the layout's events.
#include "runtime/win32/fatal.h"
#include "runtime/win32/win32_form.h"

#include <commctrl.h>

namespace pelvrin::win32 {

namespace {

COLORREF rgb(const Rgb& c) { return RGB(c.r, c.g, c.b); }

}  // namespace

ControlState* Win32Form::from_window(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  if (hwnd == controls_[0].hwnd) return &controls_[0];
  const int id = GetDlgCtrlID(hwnd);
  if (id <= 0 || id >= static_cast<int>(controls_.size())) return nullptr;
  ControlState& c = controls_[static_cast<std::size_t>(id)];
  return c.hwnd == hwnd ? &c : nullptr;
}

void Win32Form::raise(ControlId control, Event event) {
  // While the error box of a fatal error waits, nothing of the program runs.
  if (ending_fatally()) return;
  for (const EventBinding& binding : layout_.events) {
    if (binding.control == control && binding.event == event) {
      binding.handler();
      return;
    }
  }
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
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      ControlState* c = from_window(reinterpret_cast<HWND>(lparam));
      if (c && c->settings && c->settings->kind == Kind::label) {
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, c->settings->has_text_color ? rgb(c->settings->text_color) : RGB(0, 0, 0));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    }
    case WM_HSCROLL: {
      ControlState* c = from_window(reinterpret_cast<HWND>(lparam));
      if (c && c->settings && c->settings->kind == Kind::slider) {
        if (LOWORD(wparam) != TB_ENDTRACK) {  // every notification but the end of a drag
          c->slider_position = static_cast<std::int32_t>(SendMessageW(c->hwnd, TBM_GETPOS, 0, 0));
          raise(c->settings->id, Event::position_changed);
        }
        return 0;
      }
      break;
    }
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
    case WM_SETCURSOR:
      if (set_cursor_for(reinterpret_cast<HWND>(wparam), lparam)) return TRUE;
      break;
    // The window deactivated (Alt+Tab, another window to the front), the
    // system cancelling modes, a menu loop starting: no control may go on
    // holding the mouse, whether or not the system takes the capture away.
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) end_mouse_capture();
      break;
    case WM_CANCELMODE:
    case WM_ENTERMENULOOP:
      end_mouse_capture();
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
