// The link for those who do not use the mouse: it takes the focus with Tab
// (not with a click, which leaves the focus where it was), shows it with a
// focus rectangle round its caption, opens its address with Enter or Space
// and with a screen reader's default action, each through the same path
// as a click; and it answers for itself to screen readers.
#include "runtime/runtime.h"
#include "runtime/win32/accessibility/drawn_control_accessible.h"
#include "runtime/win32/wide_text.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

void Win32Form::follow_link(ControlState& c) {
  open_web_address(c.settings->address);
  const bool newly_visited = !c.visited;
  c.visited = true;
  InvalidateRect(c.hwnd, nullptr, FALSE);
  if (newly_visited) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, c.hwnd, OBJID_CLIENT, CHILDID_SELF);
}

bool Win32Form::link_message(ControlState& c, HWND hwnd, UINT message, WPARAM wparam,
                             LPARAM lparam, LRESULT& result) {
  switch (message) {
    case WM_GETOBJECT:
      return answer_get_object(hwnd, wparam, lparam, result);
    case kDoDefaultActionMessage:
      follow_link(c);
      result = 0;
      return true;
    case WM_GETDLGCODE: {
      // Enter belongs to the link while it has the focus (not to a default
      // button); Tab stays with the window's keyboard handling.
      const MSG* msg = reinterpret_cast<const MSG*>(lparam);
      const bool enter = msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
      result = enter ? DLGC_WANTMESSAGE : 0;
      return true;
    }
    case WM_KEYDOWN: {
      const bool repeated = (lparam & (1 << 30)) != 0;  // a held key opens once
      if ((wparam == VK_RETURN || wparam == VK_SPACE) && !repeated) {
        follow_link(c);
        result = 0;
        return true;
      }
      return false;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return false;
    default:
      return false;
  }
}

void Win32Form::draw_link_focus(HWND hwnd, HDC dc, RECT client) {
  if (GetFocus() != hwnd) return;
  // Hidden until the keyboard is used, as the system's own controls do.
  if (SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) return;
  ControlState* c = from_window(hwnd);
  if (!c) return;
  // Round the caption as drawn (centred on one line), kept inside the box.
  const std::wstring caption = wide(c->text.value());
  RECT text = client;
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  const int width = text.right - text.left, height = text.bottom - text.top;
  RECT focus{client.left + (client.right - client.left - width) / 2 - 1,
             client.top + (client.bottom - client.top - height) / 2 - 1, 0, 0};
  focus.right = focus.left + width + 2;
  focus.bottom = focus.top + height + 2;
  IntersectRect(&focus, &focus, &client);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  DrawFocusRect(dc, &focus);
  // As thick as the window is scaled: one more dotted ring outside for each
  // further 96 DPI, where it fits in the box (a ring drawn twice on the
  // same pixels would rub itself out).
  for (int ring = 1; ring < scaled(1); ++ring) {
    RECT outer = focus;
    InflateRect(&outer, ring, ring);
    RECT inside{};
    IntersectRect(&inside, &outer, &client);
    if (!EqualRect(&inside, &outer)) break;
    DrawFocusRect(dc, &outer);
  }
}

}  // namespace pelvrin::win32
