// A WM_PAINT being handled by one of the run time's own control classes.
#pragma once

#include <windows.h>

namespace pelvrin::win32 {

// The control's device context and client area, filled with the background
// before anything else is drawn, and the font selected for the text; all
// given back at the end.
class Painting {
 public:
  Painting(HWND hwnd, HBRUSH background, HGDIOBJ font = nullptr)
      : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {
    GetClientRect(hwnd, &client_);
    FillRect(dc_, &client_, background);
    if (font) old_font_ = SelectObject(dc_, font);
  }
  ~Painting() {
    if (old_font_) SelectObject(dc_, old_font_);
    EndPaint(hwnd_, &ps_);
  }
  Painting(const Painting&) = delete;
  Painting& operator=(const Painting&) = delete;

  HDC dc() const { return dc_; }
  RECT client() const { return client_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
  RECT client_{};
  HGDIOBJ old_font_ = nullptr;
};

}  // namespace pelvrin::win32
