#include "runtime/win32/controls/line_border.h"

#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

bool line_border_message(const Win32Form& form, const ControlState& c, HWND hwnd, UINT message,
                         WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (!c.settings || c.settings->border != Border::line) return false;
  const int width = form.scaled(1);
  switch (message) {
    case WM_NCCALCSIZE: {
      // The client area is the window's rectangle less the frame.
      RECT* r = wparam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]
                       : reinterpret_cast<RECT*>(lparam);
      InflateRect(r, -width, -width);
      if (r->right < r->left) r->right = r->left;
      if (r->bottom < r->top) r->bottom = r->top;
      *result = 0;
      return true;
    }
    case WM_NCPAINT: {
      RECT r{};
      GetWindowRect(hwnd, &r);
      OffsetRect(&r, -r.left, -r.top);
      HDC dc = GetWindowDC(hwnd);
      if (!dc) return false;
      auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
      const RECT sides[] = {{0, 0, r.right, width},
                            {0, r.bottom - width, r.right, r.bottom},
                            {0, width, width, r.bottom - width},
                            {r.right - width, width, r.right, r.bottom - width}};
      for (const RECT& side : sides) FillRect(dc, &side, black);
      ReleaseDC(hwnd, dc);
      *result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pelvrin::win32
