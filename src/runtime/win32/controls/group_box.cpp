// The group box: the run time's own class, a container that draws its
// etched frame and caption and passes its children's notifications on to
// the window, so that controls inside it notify as the window's own do.
#include "runtime/win32/controls/kinds.h"
#include "runtime/win32/controls/painting.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/wide_text.h"

namespace pelvrin::win32 {

namespace {

class GroupBox final : public ControlKind {
 public:
  OwnClass own_class() const override {
    return {L"PelvrinGroupBox", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
  }

  bool create(Win32Form& form, ControlState& c) const override {
    return form.create_child_window(c, {own_class().name, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT});
  }

  LRESULT window_procedure(Win32Form& form, ControlState& c, HWND hwnd, UINT message,
                           WPARAM wparam, LPARAM lparam) const override {
    if (is_notification(message)) return form.notify(message, wparam, lparam);
    switch (message) {
      case WM_PAINT:
        paint(form, c, hwnd);
        return 0;
      case WM_ERASEBKGND:
        return 1;
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }

 private:
  static void paint(Win32Form& form, const ControlState& c, HWND hwnd) {
    Painting painting(hwnd, GetSysColorBrush(COLOR_BTNFACE), form.font_for(c));
    HDC dc = painting.dc();
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    RECT frame = painting.client();
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (c.text.value().empty()) return;
    std::wstring caption = wide(c.text.value());
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    RECT text_rect{form.scaled(8), 0, form.scaled(8) + size.cx + form.scaled(4), tm.tmHeight};
    FillRect(dc, &text_rect, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    TextOutW(dc, form.scaled(10), 0, caption.c_str(), static_cast<int>(caption.size()));
  }
};

}  // namespace

const ControlKind& group_box_kind() { static const GroupBox kind; return kind; }

}  // namespace pelvrin::win32
