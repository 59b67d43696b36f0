// Building the live window and its controls from a layout.
#include "runtime/stacking.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/window_classes.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/wide_text.h"

#include <commctrl.h>

namespace pelvrin::win32 {

Win32Form::Win32Form(const Layout& layout) : layout_(layout) {
  controls_.resize(layout.controls.size() + 1);
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    controls_[i + 1].settings = &layout.controls[i];
  }
}

Win32Form::~Win32Form() {
  for (ControlState& c : controls_) c.timer_window.reset();
  if (controls_[0].hwnd) DestroyWindow(controls_[0].hwnd);
  if (instance_ == this) instance_ = nullptr;
}

std::unique_ptr<Win32Form> Win32Form::create(const Layout& layout) {
  if (!layout_is_valid(layout) || instance_ != nullptr || !register_window_classes()) return nullptr;
  std::unique_ptr<Win32Form> form(new Win32Form(layout));
  instance_ = form.get();
  return form;
}

bool Win32Form::build() {
  if (!create_window()) return false;
  for (std::size_t i = 1; i < controls_.size(); ++i) {
    if (!create_control(controls_[i])) return false;
  }
  for (const StackingStep& step : stacking_steps(layout_)) {
    HWND behind = step.behind ? controls_[static_cast<std::size_t>(step.behind)].hwnd : HWND_TOP;
    SetWindowPos(controls_[static_cast<std::size_t>(step.control)].hwnd, behind, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  // Pointers from the layout's codes, then visibility.
  for (std::size_t i = 1; i < controls_.size(); ++i) {
    ControlState& c = controls_[i];
    const std::int32_t code = c.settings->pointer_code;
    c.pointer.set(std::string(reinterpret_cast<const char*>(&code), 4), dpi_);
  }
  for (std::size_t i = 1; i < controls_.size(); ++i) {
    ControlState& c = controls_[i];
    if (c.settings->kind != Kind::timer && c.settings->visible) ShowWindow(c.hwnd, SW_SHOWNA);
  }
  annotate_controls();  // accessibility hook: names the system's controls
  return true;
}

bool Win32Form::create_window() {
  const WindowLayout& w = layout_.window;
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (w.minimize_box) style |= WS_MINIMIZEBOX;
  // Made at the layout's size on the primary screen, then placed for the
  // DPI of the monitor it is on (before it is shown).
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w.width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - w.height) / 2;
  HWND hwnd = CreateWindowExW(0, kFormClass, wide(w.caption).c_str(), style, x, y, w.width,
                              w.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!hwnd) return false;
  controls_[0].hwnd = hwnd;
  controls_[0].text = LastWritten<Text>(Text(w.caption));
  dpi_ = dpi_for_window(hwnd);
  make_gui_font();
  place_window();
  return true;
}

HFONT Win32Form::font_for(const ControlState& c) const {
  if (c.own_font) return c.own_font.get();
  if (gui_font_) return gui_font_.get();
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

bool Win32Form::create_control(ControlState& c) {
  const ControlLayout& s = *c.settings;
  c.left = s.left;
  c.top = s.top;
  c.width = s.width;
  c.height = s.height;
  c.text = LastWritten<Text>(Text(s.text));
  HINSTANCE instance = GetModuleHandleW(nullptr);

  if (s.kind == Kind::timer) {
    c.timer_window.reset(CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                         nullptr, instance, nullptr));
    if (!c.timer_window) return false;
    c.hwnd = c.timer_window.get();
    SetWindowLongPtrW(c.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
    c.timer_slot = timers_.add(s.precise);
    set_period(c, s.value);
    return true;
  }

  const wchar_t* window_class = nullptr;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD ex_style = 0;
  std::wstring text = wide(s.text);
  switch (s.kind) {
    case Kind::group_box:
      window_class = kGroupClass;
      style |= WS_CLIPCHILDREN;
      ex_style |= WS_EX_CONTROLPARENT;
      break;
    case Kind::picture_box:
      window_class = kPictureClass;
      text.clear();
      break;
    case Kind::hyperlink:
      window_class = kHyperlinkClass;
      break;
    case Kind::label:
      window_class = L"STATIC";
      style |= SS_NOPREFIX | SS_NOTIFY;
      style |= s.align == Align::right ? SS_RIGHT : s.align == Align::center ? SS_CENTER : SS_LEFT;
      if (!s.word_wrap) style |= SS_CENTERIMAGE;
      break;
    case Kind::edit_box:
      window_class = L"EDIT";
      style |= ES_AUTOHSCROLL | ES_LEFT;
      break;
    case Kind::check_box:
      window_class = L"BUTTON";
      style |= BS_AUTOCHECKBOX | BS_MULTILINE | BS_VCENTER | BS_LEFT;
      break;
    case Kind::slider:
      window_class = TRACKBAR_CLASSW;
      style |= TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS;
      text.clear();
      break;
    case Kind::window:
    case Kind::timer:
      return false;
  }
  if (s.tab_stop) style |= WS_TABSTOP;
  switch (s.border) {
    case Border::line: style |= WS_BORDER; break;
    case Border::sunken: ex_style |= WS_EX_CLIENTEDGE; break;
    case Border::thin_sunken: ex_style |= WS_EX_STATICEDGE; break;
    case Border::none: break;
  }
  HWND parent = controls_[static_cast<std::size_t>(s.parent)].hwnd;
  const ScaledRect at = place_of(s);
  c.hwnd = CreateWindowExW(ex_style, window_class, text.c_str(), style, at.left, at.top, at.width,
                           at.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)),
                           instance, nullptr);
  if (!c.hwnd) return false;

  make_fonts(c);
  SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_for(c)), FALSE);

  switch (s.kind) {
    case Kind::edit_box:
      SendMessageW(c.hwnd, EM_SETLIMITTEXT, 0, 0);  // no length limit
      break;
    case Kind::check_box:
      SendMessageW(c.hwnd, BM_SETCHECK, s.value ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case Kind::slider:
      SendMessageW(c.hwnd, TBM_SETRANGEMIN, FALSE, s.min);
      SendMessageW(c.hwnd, TBM_SETRANGEMAX, FALSE, s.max);
      SendMessageW(c.hwnd, TBM_SETLINESIZE, 0, s.line_step);
      SendMessageW(c.hwnd, TBM_SETPAGESIZE, 0, s.page_step);
      SendMessageW(c.hwnd, TBM_SETTICFREQ, static_cast<WPARAM>(s.tick_frequency), 0);
      SendMessageW(c.hwnd, TBM_SETPOS, TRUE, s.value);
      c.slider_position = s.value;
      break;
    case Kind::picture_box:
      c.picture.set(s.picture);
      break;
    default:
      break;
  }
  return true;
}

void Win32Form::show() {
  ShowWindow(main_window(), SW_SHOW);
  UpdateWindow(main_window());
}

}  // namespace pelvrin::win32
