// The one table from a control's Kind to its behaviour, the defaults every
// kind starts from, and the window procedure of the run time's own control
// classes; and what more than one kind shares.
#include "runtime/win32/controls/control_kind.h"

#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/controls/line_border.h"
#include "runtime/win32/fatal.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/wide_text.h"

namespace pelvrin::win32 {

bool ControlKind::create(Win32Form&, ControlState&) const { return false; }

std::optional<LOGFONTW> ControlKind::default_font(int) const { return std::nullopt; }

Value ControlKind::read(Win32Form&, ControlState&, int) const { fatal_error_bad_property(); }

void ControlKind::write(Win32Form&, ControlState&, int, const Value&) const {}

bool ControlKind::notify(Win32Form&, ControlState&, UINT, WPARAM, LPARAM, LRESULT*) const {
  return false;
}

LRESULT ControlKind::window_procedure(Win32Form&, ControlState&, HWND hwnd, UINT message,
                                      WPARAM wparam, LPARAM lparam) const {
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

const ControlKind& control_kind(Kind kind) {
  static const ControlKind window;  // the form's own window: nothing of a control's
  switch (kind) {
    case Kind::window: return window;
    case Kind::picture_box: return picture_box_kind();
    case Kind::group_box: return group_box_kind();
    case Kind::label: return label_kind();
    case Kind::hyperlink: return hyperlink_kind();
    case Kind::check_box: return check_box_kind();
    case Kind::slider: return slider_kind();
    case Kind::edit_box: return edit_box_kind();
    case Kind::timer: return timer_kind();
  }
  return window;
}

bool is_notification(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
      return true;
    default:
      return false;
  }
}

HWND notifying_window(UINT message, LPARAM lparam) {
  if (lparam == 0) return nullptr;  // a menu, an accelerator, the window's own scroll bar
  switch (message) {
    case WM_NOTIFY: return reinterpret_cast<const NMHDR*>(lparam)->hwndFrom;
    case WM_DRAWITEM: return reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)->hwndItem;
    default: return reinterpret_cast<HWND>(lparam);
  }
}

bool write_caption(ControlState& c, const Text& caption) {
  if (!c.text.update(caption)) return false;  // unchanged: no repaint
  SetWindowTextW(c.hwnd, wide(c.text.value()).c_str());
  return true;
}

LRESULT CALLBACK control_window_procedure(HWND hwnd, UINT message, WPARAM wparam,
                                          LPARAM lparam) {
  // The control's state comes with the window's creation and stays on it.
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(
                          reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams));
  }
  Win32Form* form = Win32Form::instance();
  auto* c = reinterpret_cast<ControlState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!form || !c) return DefWindowProcW(hwnd, message, wparam, lparam);
  LRESULT result = 0;
  if (line_border_message(*form, *c, hwnd, message, wparam, lparam, &result)) return result;
  return control_kind(c->kind()).window_procedure(*form, *c, hwnd, message, wparam, lparam);
}

}  // namespace pelvrin::win32
