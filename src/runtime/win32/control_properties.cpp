// Reading and writing controls' properties by number: the ones every
// control has here, the kind's own in its file (controls/).
#include "runtime/win32/fatal.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

Value Win32Form::read(ControlId id, int number) {
  if (id < 0 || id >= static_cast<ControlId>(controls_.size())) fatal_error_bad_property();
  ControlState& c = controls_[static_cast<std::size_t>(id)];
  if (!property_type(c.kind(), number)) fatal_error_bad_property();
  const ControlKind& kind = control_kind(c.kind());

  const bool has_window = c.hwnd != nullptr && kind.on_screen();
  switch (number) {
    case prop::left:
    case prop::top:
    case prop::width:
    case prop::height: {
      if (!has_window) {
        const int v[] = {c.left, c.top, c.width, c.height};
        return Value::of_int(v[number]);
      }
      RECT r{};
      GetWindowRect(c.hwnd, &r);
      if (id != 0) MapWindowPoints(nullptr, GetParent(c.hwnd), reinterpret_cast<POINT*>(&r), 2);
      const int v[] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
      return Value::of_int(v[number]);
    }
    case prop::tag:
      return Value::of_text(c.tag);
    case prop::visible:
      return Value::of_int(has_window && (GetWindowLongPtrW(c.hwnd, GWL_STYLE) & WS_VISIBLE) ? 1 : 0);
    case prop::disabled:
      return Value::of_int(c.disabled.value() ? 1 : 0);
    case prop::mouse_pointer:
      return Value::of_bytes(c.pointer.bytes());
    default:
      break;
  }
  return kind.read(*this, c, number);
}

void Win32Form::write(ControlId id, int number, const Value& value) {
  if (id < 0 || id >= static_cast<ControlId>(controls_.size())) fatal_error_bad_property();
  ControlState& c = controls_[static_cast<std::size_t>(id)];
  if (!property_type(c.kind(), number)) fatal_error_bad_property();
  if (c.hwnd == nullptr) return;  // the window is gone
  const ControlKind& kind = control_kind(c.kind());
  const bool has_window = kind.on_screen();

  switch (number) {
    case prop::left:
    case prop::top:
    case prop::width:
    case prop::height: {
      int* fields[] = {&c.left, &c.top, &c.width, &c.height};
      if (!has_window) {
        *fields[number] = value.integer;
        return;
      }
      RECT r{};
      GetWindowRect(c.hwnd, &r);
      if (id != 0) MapWindowPoints(nullptr, GetParent(c.hwnd), reinterpret_cast<POINT*>(&r), 2);
      int v[] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
      v[number] = value.integer;
      c.moved = true;
      SetWindowPos(c.hwnd, nullptr, v[0], v[1], v[2], v[3], SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
    case prop::tag:
      c.tag = value.bytes;
      return;
    case prop::visible:
      if (has_window) ShowWindow(c.hwnd, value.integer ? SW_SHOWNA : SW_HIDE);
      return;
    case prop::disabled: {
      const bool disabled = value.integer != 0;
      if (!c.disabled.update(disabled)) return;  // unchanged: no system call, no repaint
      if (has_window) EnableWindow(c.hwnd, disabled ? FALSE : TRUE);
      return;
    }
    case prop::mouse_pointer:
      apply_pointer(c, value.bytes);
      return;
    default:
      break;
  }
  kind.write(*this, c, number, value);
}

std::uintptr_t Win32Form::window_handle(ControlId id) {
  if (id < 0 || id >= static_cast<ControlId>(controls_.size())) return 0;
  return reinterpret_cast<std::uintptr_t>(controls_[static_cast<std::size_t>(id)].hwnd);
}

}  // namespace pelvrin::win32
