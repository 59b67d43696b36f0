// The hyperlink: the run time's own class, its caption centred in the
// default GUI font underlined, blue, light blue under the mouse and dark red
// once visited; a click (press and release on it) opens its web address.
#include "runtime/runtime.h"
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/controls/painting.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/wide_text.h"

namespace pelvrin::win32 {

namespace {

const COLORREF kLinkColor = RGB(0, 0, 255);
const COLORREF kLinkHoverColor = RGB(51, 153, 255);
const COLORREF kLinkVisitedColor = RGB(128, 0, 0);

class Hyperlink final : public ControlKind {
 public:
  OwnClass own_class() const override {
    return {L"PelvrinHyperlink", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
  }

  bool create(Win32Form& form, ControlState& c) const override {
    return form.create_child_window(c, {own_class().name});
  }

  std::optional<LOGFONTW> default_font(int dpi) const override {
    LOGFONTW lf = gui_font_at_dpi(dpi);
    lf.lfUnderline = TRUE;
    return lf;
  }

  LRESULT window_procedure(Win32Form& form, ControlState& c, HWND hwnd, UINT message,
                           WPARAM wparam, LPARAM lparam) const override {
    // Accessibility hook: screen readers, keys and focus (accessibility/link_keyboard.cpp).
    if (LRESULT r = 0; form.link_message(c, hwnd, message, wparam, lparam, r)) return r;
    switch (message) {
      case WM_PAINT: {
        Painting painting(hwnd, GetSysColorBrush(COLOR_BTNFACE), form.font_for(c));
        HDC dc = painting.dc();
        RECT r = painting.client();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, c.visited ? kLinkVisitedColor : c.hovered ? kLinkHoverColor : kLinkColor);
        std::wstring caption = wide(c.text.value());
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        form.draw_link_focus(hwnd, dc, painting.client());  // accessibility hook: visible focus
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      case WM_SETCURSOR:
        if (form.set_cursor_for(hwnd, lparam)) return TRUE;
        break;
      case WM_MOUSEMOVE:
        if (!c.hovered) {
          c.hovered = true;
          TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
          TrackMouseEvent(&tme);
          InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
      case WM_MOUSELEAVE:
        c.hovered = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      case WM_LBUTTONDOWN:
        c.pressed = true;
        SetCapture(hwnd);
        return 0;
      case WM_LBUTTONUP: {
        if (!c.pressed) return 0;
        c.pressed = false;
        ReleaseCapture();
        POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        RECT r;
        GetClientRect(hwnd, &r);
        // Accessibility hook: one path for a click, the keys and a reader's action.
        if (PtInRect(&r, p)) form.follow_link(c);
        return 0;
      }
      case WM_CAPTURECHANGED:
        c.pressed = false;
        return 0;
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
};

}  // namespace

const ControlKind& hyperlink_kind() { static const Hyperlink kind; return kind; }

}  // namespace pelvrin::win32
