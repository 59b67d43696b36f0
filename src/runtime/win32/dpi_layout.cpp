// The window at its DPI: the layout's places and sizes, fonts and pointers
// scaled for the DPI of the monitor the window is on, and laid out again
// when the window moves to a monitor of another DPI. At 96 DPI every value
// is the layout's own.
#include "runtime/win32/dpi.h"
#include "runtime/win32/win32_form.h"
#include "runtime/win32/wide_text.h"

namespace pelvrin::win32 {

// The outer size for the client area scaled to `dpi`, with the frame and
// caption bar of that DPI.
ScaledSize Win32Form::outer_size(int dpi) const {
  HWND hwnd = main_window();
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  return outer_size_at_dpi(ScaledSize{layout_.window.width, layout_.window.height},
                           frame_size(style, ex_style, kLayoutDpi),
                           frame_size(style, ex_style, dpi), dpi);
}

// Centred on its monitor at the size for its DPI.
void Win32Form::place_window() {
  HWND hwnd = main_window();
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& m = info.rcMonitor;
  const ScaledRect at = centred_in(outer_size(dpi_), ScaledRect{m.left, m.top, m.right - m.left,
                                                            m.bottom - m.top});
  RECT now{};
  GetWindowRect(hwnd, &now);
  if (now.left == at.left && now.top == at.top && now.right - now.left == at.width &&
      now.bottom - now.top == at.height) {
    return;
  }
  SetWindowPos(hwnd, nullptr, at.left, at.top, at.width, at.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::place_control(ControlState& c) {
  const ScaledRect at = place_of(*c.settings);
  SetWindowPos(c.hwnd, nullptr, at.left, at.top, at.width, at.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_FRAMECHANGED);
}

// The default GUI font at the window's DPI: the stock one where it is made
// for that DPI, otherwise one of the window's own. The font it replaces is
// handed back.
UniqueFont Win32Form::make_gui_font() {
  UniqueFont old = std::move(gui_font_);
  if (dpi_ != system_dpi()) {
    const LOGFONTW lf = gui_font_at_dpi(dpi_);
    gui_font_.reset(CreateFontIndirectW(&lf));
  }
  return old;
}

// A layout font at the window's DPI, or the kind's own font at it (the
// hyperlink's is underlined); other controls share the window's default
// font.
// The font it replaces is handed back, to be let go once the control no
// longer draws with it.
UniqueFont Win32Form::make_fonts(ControlState& c) {
  const ControlLayout& s = *c.settings;
  UniqueFont old = std::move(c.own_font);
  if (s.font) {
    LOGFONTW lf{};
    lf.lfHeight = -scaled(s.font->height_px);
    lf.lfWeight = s.font->weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wstring face = wide(s.font->face);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    c.own_font.reset(CreateFontIndirectW(&lf));
  } else if (const std::optional<LOGFONTW> lf = control_kind(s.kind).default_font(dpi_)) {
    c.own_font.reset(CreateFontIndirectW(&*lf));
  }
  return old;
}

void Win32Form::make_pointer(ControlState& c) {
  const std::string bytes = c.pointer.bytes();
  c.pointer.set(bytes, dpi_);
}

// WM_DPICHANGED: the window takes the suggested rectangle and lays itself
// out at the new DPI, the controls' frames (a line border's width) included. The controls stay the same windows, so their text,
// check state, slider position and timers are untouched.
void Win32Form::change_dpi(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  const int old_dpi = dpi_;
  dpi_ = dpi;
  const UniqueFont old_gui_font = make_gui_font();
  HWND hwnd = main_window();
  SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
  for (std::size_t i = 1; i < controls_.size(); ++i) {
    ControlState& c = controls_[i];
    if (!control_kind(c.kind()).on_screen() || !c.hwnd) continue;
    if (c.moved) {
      // Placed by the program: keep that place, in the new DPI's pixels.
      RECT r{};
      GetWindowRect(c.hwnd, &r);
      MapWindowPoints(nullptr, GetParent(c.hwnd), reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(c.hwnd, nullptr, rescale_between_dpis(r.left, old_dpi, dpi),
                   rescale_between_dpis(r.top, old_dpi, dpi),
                   rescale_between_dpis(r.right - r.left, old_dpi, dpi),
                   rescale_between_dpis(r.bottom - r.top, old_dpi, dpi),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_FRAMECHANGED);
    } else {
      place_control(c);
    }
    const UniqueFont old_font = make_fonts(c);
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_for(c)), FALSE);
    make_pointer(c);
  }
  if (suggested) {
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace pelvrin::win32
