// The picture box: the run time's own class, white, with its picture drawn
// centred (picture.h); its mouse messages raise the layout's mouse events.
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/controls/painting.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

// The box holds the mouse only while it has the capture and the left button
// really is down (the thread's key state, which messages posted by other
// programs do not change). Otherwise whatever a press started ends as a
// lost capture: the system refuses the capture in a menu loop without a
// word, a release can be missed, and a press can be posted. A real press
// activates the window before it arrives; a press posted while another
// program is in front would take a capture that the release, going to that
// program, never ends. A move with the button down proves nothing: the
// press's own handler sees one before it takes the capture.
void end_mouse_not_held(Win32Form& form, const ControlState& c, HWND hwnd, bool after_press) {
  const bool button_down = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
  const bool captured = GetCapture() == hwnd;
  const bool active = GetActiveWindow() != nullptr;
  if (button_down && (after_press ? captured && active : true)) return;
  if (captured)
    ReleaseCapture();  // WM_CAPTURECHANGED tells the control
  else
    form.raise_for(c, Event::capture_lost);
}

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
        end_mouse_not_held(form, c, hwnd, true);
        break;
      case WM_LBUTTONUP:
        form.raise_for(c, Event::left_up);
        break;
      case WM_MOUSEMOVE:
        end_mouse_not_held(form, c, hwnd, false);
        form.raise_for(c, Event::mouse_move);
        break;
      case WM_CAPTURECHANGED:
        // lParam is the window that takes the capture; taking it again
        // oneself loses nothing.
        if (reinterpret_cast<HWND>(lparam) != hwnd) form.raise_for(c, Event::capture_lost);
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
