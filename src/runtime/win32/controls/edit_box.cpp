// The edit box: a system EDIT control of one line without a length limit;
// its text is read from the control each time, since the user edits it.
#include <string>

#include "runtime/text_codec.h"
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/wide_text.h"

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

class EditBox final : public ControlKind {
 public:
  bool create(Win32Form& form, ControlState& c) const override {
    if (!form.create_child_window(c, {L"EDIT", ES_AUTOHSCROLL | ES_LEFT})) return false;
    SendMessageW(c.hwnd, EM_SETLIMITTEXT, 0, 0);  // no length limit
    return true;
  }

  Value read(Win32Form&, ControlState& c, int) const override {
    return Value::of_text(window_text(c.hwnd));
  }

  void write(Win32Form&, ControlState& c, int, const Value& value) const override {
    SetWindowTextW(c.hwnd, wide(value.bytes).c_str());
  }
};

}  // namespace

const ControlKind& edit_box_kind() { static const EditBox kind; return kind; }

}  // namespace pelvrin::win32
