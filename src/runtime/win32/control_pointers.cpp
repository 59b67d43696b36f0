// Controls' mouse pointers, and the pointer's position on the screen.
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

std::int32_t Win32Form::mouse_x() {
  POINT p{};
  GetCursorPos(&p);
  return p.x;
}

std::int32_t Win32Form::mouse_y() {
  POINT p{};
  GetCursorPos(&p);
  return p.y;
}

void Win32Form::apply_pointer(ControlState& c, std::string_view bytes) {
  c.pointer.set(bytes, dpi_);
  if (c.hwnd == nullptr || !control_kind(c.kind()).on_screen()) return;
  // Show the new pointer at once if the mouse is over the control (or the
  // control holds the capture); otherwise a move in place lets the window
  // under the mouse set its own.
  POINT p{};
  GetCursorPos(&p);
  if (GetCapture() == c.hwnd || WindowFromPoint(p) == c.hwnd) {
    HCURSOR cursor = c.pointer.cursor();
    SetCursor(cursor ? cursor
                     : reinterpret_cast<HCURSOR>(GetClassLongPtrW(c.hwnd, GCLP_HCURSOR)));
  }
  SetCursorPos(p.x, p.y);
}

bool Win32Form::set_cursor_for(HWND hwnd, LPARAM hit) {
  if (LOWORD(hit) != HTCLIENT) return false;
  ControlState* c = from_window(hwnd);
  if (!c || !c->pointer.cursor()) return false;
  SetCursor(c->pointer.cursor());
  return true;
}

}  // namespace pelvrin::win32
