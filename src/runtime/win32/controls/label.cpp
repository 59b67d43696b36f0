// The label: a system STATIC control showing its caption in the layout's
// colour on the button face.
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

class Label final : public ControlKind {
 public:
  bool create(Win32Form& form, ControlState& c) const override {
    const ControlLayout& s = *c.settings;
    DWORD style = SS_NOPREFIX | SS_NOTIFY;
    style |= s.align == Align::right ? SS_RIGHT : s.align == Align::center ? SS_CENTER : SS_LEFT;
    if (!s.word_wrap) style |= SS_CENTERIMAGE;
    return form.create_child_window(c, {L"STATIC", style});
  }

  Value read(Win32Form&, ControlState& c, int) const override {
    return Value::of_text(c.text.value());
  }

  void write(Win32Form& form, ControlState& c, int, const Value& value) const override {
    // Accessibility hook: a new caption is announced where it is a live region.
    if (write_caption(c, value.bytes)) form.caption_written(c);
  }

  bool notify(Win32Form&, ControlState& c, UINT message, WPARAM wparam, LPARAM,
              LRESULT* result) const override {
    if (message != WM_CTLCOLORSTATIC) return false;
    const ControlLayout& s = *c.settings;
    HDC dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(dc, s.has_text_color ? RGB(s.text_color.r, s.text_color.g, s.text_color.b)
                                      : RGB(0, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    *result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    return true;
  }
};

}  // namespace

const ControlKind& label_kind() { static const Label kind; return kind; }

}  // namespace pelvrin::win32
