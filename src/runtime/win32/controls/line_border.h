// The line border of a control of the run time's own classes: a black
// frame around its client area, one pixel wide at 96 DPI and scaled with
// the window. (The system classes draw their own WS_BORDER, one pixel at
// every DPI.)
#pragma once

#include <windows.h>

namespace pelvrin::win32 {

class Win32Form;
struct ControlState;

// Handles the non-client messages that make the frame (WM_NCCALCSIZE,
// WM_NCPAINT) for a control whose layout gives it a line border: true,
// with *result, when it did.
bool line_border_message(const Win32Form& form, const ControlState& c, HWND hwnd, UINT message,
                         WPARAM wparam, LPARAM lparam, LRESULT* result);

}  // namespace pelvrin::win32
