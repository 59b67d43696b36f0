// Reading and writing controls' properties by number.
#include "runtime/text_codec.h"
#include "runtime/win32/fatal.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/wide_text.h"

#include <commctrl.h>

namespace pelvrin::win32 {

namespace {

Text window_text(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  if (n <= 0) return {};
  std::wstring buffer(static_cast<std::size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(hwnd, buffer.data(), n + 1);
  buffer.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return utf16_to_cp936(std::u16string(buffer.begin(), buffer.end()));
}

}  // namespace

Value Win32Form::read(ControlId id, int number) {
  if (id < 0 || id >= static_cast<ControlId>(controls_.size())) fatal_error_bad_property();
  ControlState& c = controls_[static_cast<std::size_t>(id)];
  const Kind kind = c.settings ? c.settings->kind : Kind::window;
  auto type = property_type(kind, number);
  if (!type) fatal_error_bad_property();

  const bool has_window = c.hwnd != nullptr && kind != Kind::timer;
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
  switch (kind) {
    case Kind::edit_box:
      return Value::of_text(window_text(c.hwnd));
    case Kind::label:
      return Value::of_text(c.text.value());
    case Kind::timer:
      return Value::of_int(timers_[c.timer_slot].period());
    case Kind::picture_box:
      return Value::of_bytes(c.picture.bytes());
    case Kind::check_box:
      if (number == prop::check_caption) return Value::of_text(c.text.value());
      return Value::of_int(SendMessageW(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    case Kind::slider:
      return Value::of_int(c.slider_position);
    default:
      break;
  }
  fatal_error_bad_property();
}

void Win32Form::write(ControlId id, int number, const Value& value) {
  if (id < 0 || id >= static_cast<ControlId>(controls_.size())) fatal_error_bad_property();
  ControlState& c = controls_[static_cast<std::size_t>(id)];
  const Kind kind = c.settings ? c.settings->kind : Kind::window;
  if (!property_type(kind, number)) fatal_error_bad_property();
  if (c.hwnd == nullptr) return;  // the window is gone
  const bool has_window = kind != Kind::timer;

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
  switch (kind) {
    case Kind::edit_box:
      SetWindowTextW(c.hwnd, wide(value.bytes).c_str());
      return;
    case Kind::label:
    case Kind::check_box:
      if (kind == Kind::check_box && number == prop::check_ticked) {
        SendMessageW(c.hwnd, BM_SETCHECK, value.integer ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
      }
      if (!c.text.update(value.bytes)) return;  // unchanged: no repaint
      SetWindowTextW(c.hwnd, wide(c.text.value()).c_str());
      caption_written(c);  // accessibility hook: the status announced
      return;
    case Kind::timer:
      set_period(c, value.integer);
      return;
    case Kind::picture_box:
      c.picture.set(value.bytes);
      InvalidateRect(c.hwnd, nullptr, TRUE);
      return;
    case Kind::slider:
      SendMessageW(c.hwnd, TBM_SETPOS, TRUE, value.integer);
      c.slider_position = static_cast<std::int32_t>(SendMessageW(c.hwnd, TBM_GETPOS, 0, 0));
      return;
    default:
      break;
  }
}

std::uintptr_t Win32Form::window_handle(ControlId id) {
  if (id < 0 || id >= static_cast<ControlId>(controls_.size())) return 0;
  return reinterpret_cast<std::uintptr_t>(controls_[static_cast<std::size_t>(id)].hwnd);
}

}  // namespace pelvrin::win32
