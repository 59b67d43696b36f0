#include "runtime/win32/dpi.h"

namespace pelvrin::win32 {

namespace {

// shcore's GetDpiForMonitor, declared here: MDT_EFFECTIVE_DPI is 0.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

template <class Function>
Function look_up(const wchar_t* module, const char* name) {
  HMODULE m = GetModuleHandleW(module);
  if (!m) m = LoadLibraryW(module);  // shcore is not loaded by default; kept for the process
  return m ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m, name)))
           : nullptr;
}

struct DpiFunctions {
  decltype(&GetDpiForWindow) dpi_for_window =
      look_up<decltype(&GetDpiForWindow)>(L"user32.dll", "GetDpiForWindow");
  decltype(&AdjustWindowRectExForDpi) adjust_for_dpi =
      look_up<decltype(&AdjustWindowRectExForDpi)>(L"user32.dll", "AdjustWindowRectExForDpi");
  decltype(&GetWindowDpiAwarenessContext) awareness_context =
      look_up<decltype(&GetWindowDpiAwarenessContext)>(L"user32.dll",
                                                       "GetWindowDpiAwarenessContext");
  decltype(&GetAwarenessFromDpiAwarenessContext) awareness_of =
      look_up<decltype(&GetAwarenessFromDpiAwarenessContext)>(
          L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
  GetDpiForMonitorFn dpi_for_monitor = look_up<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
};

const DpiFunctions& functions() {
  static const DpiFunctions f;
  return f;
}

}  // namespace

int system_dpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int d = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kLayoutDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return d > 0 ? d : kLayoutDpi;
  }();
  return dpi;
}

namespace {

// The DPI of the monitor the window is on (Windows 8.1 and later); 0 where
// the system cannot tell.
int monitor_dpi(HWND hwnd) {
  const DpiFunctions& f = functions();
  UINT x = 0, y = 0;
  HMONITOR monitor = hwnd ? MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST) : nullptr;
  if (!f.dpi_for_monitor || !monitor || FAILED(f.dpi_for_monitor(monitor, 0, &x, &y))) return 0;
  return static_cast<int>(x);
}

}  // namespace

int dpi_for_window(HWND hwnd) {
  const DpiFunctions& f = functions();
  if (f.dpi_for_window && hwnd) {
    const UINT d = f.dpi_for_window(hwnd);
    if (d > 0) return static_cast<int>(d);
  }
  // Windows 8.1: the DPI of the window's monitor.
  const int monitor = monitor_dpi(hwnd);
  return monitor > 0 ? monitor : system_dpi();
}

ScaledSize frame_size(DWORD style, DWORD ex_style, int dpi) {
  RECT r{0, 0, 0, 0};
  if (functions().adjust_for_dpi &&
      functions().adjust_for_dpi(&r, style, FALSE, ex_style, static_cast<UINT>(dpi))) {
    return ScaledSize{r.right - r.left, r.bottom - r.top};
  }
  r = RECT{0, 0, 0, 0};
  AdjustWindowRectEx(&r, style, FALSE, ex_style);
  return ScaledSize{rescale_between_dpis(r.right - r.left, system_dpi(), dpi),
                    rescale_between_dpis(r.bottom - r.top, system_dpi(), dpi)};
}

LOGFONTW gui_font_at_dpi(int dpi) {
  LOGFONTW lf{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  lf.lfHeight = rescale_between_dpis(lf.lfHeight, system_dpi(), dpi);
  return lf;
}

WindowScaling window_scaling(HWND hwnd) {
  WindowScaling s;
  s.window_dpi = s.monitor_dpi = system_dpi();
  const DpiFunctions& f = functions();
  if (!hwnd || !f.awareness_context || !f.awareness_of || !f.dpi_for_window) return s;
  const int monitor = monitor_dpi(hwnd);
  if (monitor <= 0) return s;
  switch (f.awareness_of(f.awareness_context(hwnd))) {
    case DPI_AWARENESS_UNAWARE: s.awareness = DpiAwareness::unaware; break;
    case DPI_AWARENESS_SYSTEM_AWARE: s.awareness = DpiAwareness::system_aware; break;
    case DPI_AWARENESS_PER_MONITOR_AWARE: s.awareness = DpiAwareness::per_monitor_aware; break;
    default: return s;
  }
  s.window_dpi = static_cast<int>(f.dpi_for_window(hwnd));
  s.monitor_dpi = monitor;
  return s;
}

}  // namespace pelvrin::win32
