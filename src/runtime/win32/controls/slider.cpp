// The slider: a system trackbar, horizontal with ticks below. Its position
// is the last one it reported, and every move but the end of a drag raises
// the position-changed event.
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/win32_form.h"

#include <commctrl.h>

namespace pelvrin::win32 {

namespace {

std::int32_t position_of(HWND slider) {
  return static_cast<std::int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0));
}

class Slider final : public ControlKind {
 public:
  bool create(Win32Form& form, ControlState& c) const override {
    const ControlLayout& s = *c.settings;
    if (!form.create_child_window(
            c, {TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS, 0, false})) {
      return false;
    }
    SendMessageW(c.hwnd, TBM_SETRANGEMIN, FALSE, s.min);
    SendMessageW(c.hwnd, TBM_SETRANGEMAX, FALSE, s.max);
    SendMessageW(c.hwnd, TBM_SETLINESIZE, 0, s.line_step);
    SendMessageW(c.hwnd, TBM_SETPAGESIZE, 0, s.page_step);
    SendMessageW(c.hwnd, TBM_SETTICFREQ, static_cast<WPARAM>(s.tick_frequency), 0);
    SendMessageW(c.hwnd, TBM_SETPOS, TRUE, s.value);
    c.slider_position = s.value;
    return true;
  }

  Value read(Win32Form&, ControlState& c, int) const override {
    return Value::of_int(c.slider_position);
  }

  void write(Win32Form&, ControlState& c, int, const Value& value) const override {
    SendMessageW(c.hwnd, TBM_SETPOS, TRUE, value.integer);
    c.slider_position = position_of(c.hwnd);
  }

  bool notify(Win32Form& form, ControlState& c, UINT message, WPARAM wparam, LPARAM,
              LRESULT* result) const override {
    if (message != WM_HSCROLL) return false;
    if (LOWORD(wparam) != TB_ENDTRACK) {  // every notification but the end of a drag
      c.slider_position = position_of(c.hwnd);
      form.raise(c.settings->id, Event::position_changed);
    }
    *result = 0;
    return true;
  }
};

}  // namespace

const ControlKind& slider_kind() { static const Slider kind; return kind; }

}  // namespace pelvrin::win32
