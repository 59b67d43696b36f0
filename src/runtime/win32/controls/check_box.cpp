// The check box: a system BUTTON control that ticks itself when clicked,
// with a caption that may take more than one line.
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

class CheckBox final : public ControlKind {
 public:
  bool create(Win32Form& form, ControlState& c) const override {
    if (!form.create_child_window(
            c, {L"BUTTON", BS_AUTOCHECKBOX | BS_MULTILINE | BS_VCENTER | BS_LEFT})) {
      return false;
    }
    SendMessageW(c.hwnd, BM_SETCHECK, c.settings->value ? BST_CHECKED : BST_UNCHECKED, 0);
    return true;
  }

  Value read(Win32Form&, ControlState& c, int number) const override {
    if (number == prop::check_caption) return Value::of_text(c.text.value());
    return Value::of_int(SendMessageW(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
  }

  void write(Win32Form&, ControlState& c, int number, const Value& value) const override {
    if (number == prop::check_caption) {
      write_caption(c, value.bytes);
      return;
    }
    SendMessageW(c.hwnd, BM_SETCHECK, value.integer ? BST_CHECKED : BST_UNCHECKED, 0);
  }
};

}  // namespace

const ControlKind& check_box_kind() { static const CheckBox kind; return kind; }

}  // namespace pelvrin::win32
