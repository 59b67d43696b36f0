// The run time's own control classes: the group box (a container that
// draws its frame and caption and passes its children's notifications on to
// the window), the picture box and the hyperlink box, which draw themselves.
#include "runtime/win32/win32_form.h"

#include "runtime/runtime.h"
#include "runtime/win32/wide_text.h"

namespace pelvrin::win32 {

namespace {

const COLORREF kLinkColor = RGB(0, 0, 255);
const COLORREF kLinkHoverColor = RGB(51, 153, 255);
const COLORREF kLinkVisitedColor = RGB(128, 0, 0);

// A WM_PAINT being handled: the control's device context and client area,
// filled with the background before anything else is drawn, and the font
// selected for the text; all given back at the end.
class Painting {
 public:
  Painting(HWND hwnd, HBRUSH background, HGDIOBJ font = nullptr)
      : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {
    GetClientRect(hwnd, &client_);
    FillRect(dc_, &client_, background);
    if (font) old_font_ = SelectObject(dc_, font);
  }
  ~Painting() {
    if (old_font_) SelectObject(dc_, old_font_);
    EndPaint(hwnd_, &ps_);
  }
  Painting(const Painting&) = delete;
  Painting& operator=(const Painting&) = delete;

  HDC dc() const { return dc_; }
  RECT client() const { return client_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
  RECT client_{};
  HGDIOBJ old_font_ = nullptr;
};

}  // namespace

LRESULT Win32Form::group_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
      // The controls inside a group box notify the window, as if they were
      // its own children.
      return SendMessageW(main_window(), message, wparam, lparam);
    case WM_PAINT: {
      ControlState* c = from_window(hwnd);
      Painting painting(hwnd, GetSysColorBrush(COLOR_BTNFACE),
                        c ? font_for(*c) : GetStockObject(DEFAULT_GUI_FONT));
      HDC dc = painting.dc();
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      RECT frame = painting.client();
      frame.top += tm.tmHeight / 2;
      DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
      if (c && !c->text.value().empty()) {
        std::wstring caption = wide(c->text.value());
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        RECT text_rect{scaled(8), 0, scaled(8) + size.cx + scaled(4), tm.tmHeight};
        FillRect(dc, &text_rect, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        TextOutW(dc, scaled(10), 0, caption.c_str(), static_cast<int>(caption.size()));
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The system keeps the mouse from a disabled window, but not a message
// posted to it: a control's events follow its own disabled state.
void Win32Form::raise_for(const ControlState& c, Event event) {
  if (c.disabled.value() && !raised_while_disabled(event)) return;
  raise(c.settings->id, event);
}

// The picture box holds the mouse only while it has the capture and the
// left button really is down (the thread's key state, which messages
// posted by other programs do not change). Otherwise whatever a press
// started ends as a lost capture: the system refuses the capture in a menu
// loop without a word, a release can be missed, and a press can be posted.
// A move with the button down proves nothing: the press's own handler
// sees one before it takes the capture.
void Win32Form::end_mouse_not_held(const ControlState& c, HWND hwnd, bool after_press) {
  const bool button_down = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
  const bool captured = GetCapture() == hwnd;
  if (button_down && (captured || !after_press)) return;
  if (captured)
    ReleaseCapture();  // WM_CAPTURECHANGED tells the control
  else
    raise_for(c, Event::capture_lost);
}

LRESULT Win32Form::picture_proc(ControlState& c, HWND hwnd, UINT message, WPARAM wparam,
                                LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      Painting painting(hwnd, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      draw_picture(c.picture, painting.dc(), painting.client(), dpi_);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETCURSOR:
      if (set_cursor_for(hwnd, lparam)) return TRUE;
      break;
    case WM_LBUTTONDOWN:
      raise_for(c, Event::left_down);
      end_mouse_not_held(c, hwnd, true);
      break;
    case WM_LBUTTONUP:
      raise_for(c, Event::left_up);
      break;
    case WM_MOUSEMOVE:
      end_mouse_not_held(c, hwnd, false);
      raise_for(c, Event::mouse_move);
      break;
    case WM_CAPTURECHANGED:
      // lParam is the window that takes the capture; taking it again
      // oneself loses nothing.
      if (reinterpret_cast<HWND>(lparam) != hwnd) raise_for(c, Event::capture_lost);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT Win32Form::hyperlink_proc(ControlState& c, HWND hwnd, UINT message, WPARAM wparam,
                                  LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      Painting painting(hwnd, GetSysColorBrush(COLOR_BTNFACE), font_for(c));
      HDC dc = painting.dc();
      RECT r = painting.client();
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, c.visited ? kLinkVisitedColor : c.hovered ? kLinkHoverColor : kLinkColor);
      std::wstring caption = wide(c.text.value());
      DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETCURSOR:
      if (set_cursor_for(hwnd, lparam)) return TRUE;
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
      if (PtInRect(&r, p)) {
        open_web_address(c.settings->address);
        c.visited = true;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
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

}  // namespace pelvrin::win32
