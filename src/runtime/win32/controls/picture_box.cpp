// The picture box: the run time's own class, white, with its picture drawn
// centred (picture.h); its mouse messages raise the layout's mouse events.
#include "runtime/win32/accessibility/drawn_control_accessible.h"  // accessibility hook
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/controls/painting.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

class PictureBox final : public ControlKind {
 public:
  OwnClass own_class() const override {
    return {L"PelvrinPictureBox", static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))};
  }

  bool create(Win32Form& form, ControlState& c) const override {
    if (!form.create_child_window(c, {own_class().name, 0, 0, false})) return false;
    c.picture.set(c.settings->picture);
    return true;
  }

  Value read(Win32Form&, ControlState& c, int) const override {
    return Value::of_bytes(c.picture.bytes());
  }

  void write(Win32Form&, ControlState& c, int, const Value& value) const override {
    c.picture.set(value.bytes);
    InvalidateRect(c.hwnd, nullptr, TRUE);
  }

  LRESULT window_procedure(Win32Form& form, ControlState& c, HWND hwnd, UINT message,
                           WPARAM wparam, LPARAM lparam) const override {
    switch (message) {
      case WM_PAINT: {
        Painting painting(hwnd, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        draw_picture(c.picture, painting.dc(), painting.client(), form.dpi());
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      case WM_SETCURSOR:
        if (form.set_cursor_for(hwnd, lparam)) return TRUE;
        break;
      case WM_LBUTTONDOWN:
        form.raise_for(c, Event::left_down);
        break;
      case WM_LBUTTONUP:
        form.raise_for(c, Event::left_up);
        break;
      case WM_MOUSEMOVE:
        form.raise_for(c, Event::mouse_move);
        break;
      case WM_CAPTURECHANGED:
        // lParam is the window that takes the capture; taking it again
        // oneself loses nothing.
        if (reinterpret_cast<HWND>(lparam) != hwnd) form.raise_for(c, Event::capture_lost);
        break;
      case WM_GETOBJECT:  // accessibility hook: the picture box answers screen readers
        if (LRESULT r = 0; answer_get_object(hwnd, wparam, lparam, r)) return r;
        break;
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
};

}  // namespace

const ControlKind& picture_box_kind() { static const PictureBox kind; return kind; }

}  // namespace pelvrin::win32
