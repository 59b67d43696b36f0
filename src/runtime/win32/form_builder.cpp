// Building the live window and its controls from a layout.
#include "runtime/stacking.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/window_classes.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/wide_text.h"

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
    if (control_kind(c.kind()).on_screen() && c.settings->visible) ShowWindow(c.hwnd, SW_SHOWNA);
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
  return control_kind(s.kind).create(*this, c);
}

bool Win32Form::create_child_window(ControlState& c, const ChildWindowStyle& how) {
  const ControlLayout& s = *c.settings;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | how.style;
  DWORD ex_style = how.ex_style;
  if (s.tab_stop) style |= WS_TABSTOP;
  switch (s.border) {
    case Border::line: style |= WS_BORDER; break;
    case Border::sunken: ex_style |= WS_EX_CLIENTEDGE; break;
    case Border::thin_sunken: ex_style |= WS_EX_STATICEDGE; break;
    case Border::none: break;
  }
  const std::wstring text = how.shows_text ? wide(s.text) : std::wstring();
  HWND parent = controls_[static_cast<std::size_t>(s.parent)].hwnd;
  const ScaledRect at = place_of(s);
  // The run time's own classes are handed the control's state at creation
  // (control_window_procedure).
  void* state = control_kind(s.kind).own_class().name ? &c : nullptr;
  c.hwnd = CreateWindowExW(ex_style, how.window_class, text.c_str(), style, at.left, at.top,
                           at.width, at.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)),
                           GetModuleHandleW(nullptr), state);
  if (!c.hwnd) return false;
  make_fonts(c);
  SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_for(c)), FALSE);
  return true;
}

void Win32Form::show() {
  ShowWindow(main_window(), SW_SHOW);
  UpdateWindow(main_window());
}

}  // namespace pelvrin::win32
