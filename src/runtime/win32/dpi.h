// The display's DPI as the system reports it. The per-monitor DPI functions
// exist only on newer Windows (10 1607; GetDpiForMonitor from 8.1): they
// are looked up at run time, so that the program still starts on Windows 7
// and 8, where the system DPI (GetDeviceCaps LOGPIXELSX) stands in for
// every window's and monitor's.
#pragma once

#include <windows.h>

#include "runtime/display_scale.h"

namespace pelvrin::win32 {

// The DPI of the screen the system was started with.
int system_dpi();

// The DPI the window draws for: GetDpiForWindow, or the DPI of its monitor
// (Windows 8.1), or the system DPI.
int dpi_for_window(HWND hwnd);

// How much a frame and caption bar of `style` add to a client area at
// `dpi`: AdjustWindowRectExForDpi, or AdjustWindowRectEx (made for the
// system DPI) scaled to `dpi`.
ScaledSize frame_size(DWORD style, DWORD ex_style, int dpi);

// The system's default GUI font (DEFAULT_GUI_FONT, made for the system
// DPI) with its height at `dpi`.
LOGFONTW gui_font_at_dpi(int dpi);

// How the system scales a window, perhaps another program's: its DPI
// awareness (GetWindowDpiAwarenessContext), its DPI and the DPI of the
// monitor it is on (GetDpiForMonitor). Where the system cannot tell, the
// window counts as per-monitor aware at the system DPI: nothing is
// stretched.
WindowScaling window_scaling(HWND hwnd);

}  // namespace pelvrin::win32
