// Registration of the run time's window classes, and the window procedures
// that hand each message to the form.
#include "runtime/win32/window_classes.h"

#include <commctrl.h>

#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

LRESULT CALLBACK form_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Win32Form* form = Win32Form::instance();
  if (form) return form->main_proc(hwnd, message, wparam, lparam);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK group_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Win32Form* form = Win32Form::instance();
  if (form) return form->group_proc(hwnd, message, wparam, lparam);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK picture_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Win32Form* form = Win32Form::instance();
  ControlState* c = form ? form->from_window(hwnd) : nullptr;
  if (c) return form->picture_proc(*c, hwnd, message, wparam, lparam);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK hyperlink_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Win32Form* form = Win32Form::instance();
  ControlState* c = form ? form->from_window(hwnd) : nullptr;
  if (c) return form->hyperlink_proc(*c, hwnd, message, wparam, lparam);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK timer_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && wparam == kTimerId) {
    Win32Form* form = Win32Form::instance();
    auto* c = reinterpret_cast<ControlState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (form && c) form->on_timer(*c);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

bool register_window_classes() {
  static bool done = false;
  if (done) return true;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // arrow

  wc.lpszClassName = kFormClass;
  wc.lpfnWndProc = form_window_proc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  if (!RegisterClassExW(&wc)) return false;
  wc.hIcon = wc.hIconSm = nullptr;

  wc.lpszClassName = kGroupClass;
  wc.lpfnWndProc = group_window_proc;
  if (!RegisterClassExW(&wc)) return false;

  wc.lpszClassName = kPictureClass;
  wc.lpfnWndProc = picture_window_proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  if (!RegisterClassExW(&wc)) return false;

  wc.lpszClassName = kHyperlinkClass;
  wc.lpfnWndProc = hyperlink_window_proc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  if (!RegisterClassExW(&wc)) return false;

  wc.lpszClassName = kTimerClass;
  wc.lpfnWndProc = timer_window_proc;
  wc.hbrBackground = nullptr;
  if (!RegisterClassExW(&wc)) return false;

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  done = true;
  return true;
}

}  // namespace pelvrin::win32
