// Registration of the run time's window classes, and the main window's
// class procedure.
//
// Who stands in front of the main window's procedure: form_window_proc is
// the procedure of the main window's class, but from the first hotkey
// registration on (hotkeys/hotkey_registry.h) the hotkey procedure
// (hotkeys/win32/hotkey_platform_win32.cpp) replaces it on the window.
// Every message of the main window then reaches the hotkey procedure first:
// a hotkey message runs its routine, and every other message goes straight
// on to form_window_proc, unchanged: the controls' notifications,
// WM_DPICHANGED on its way to the layout and the window's destruction among
// them (the group boxes hand their children's notifications to the form
// directly). A fatal error asks
// the registry to stand aside (hotkey_registry_stand_aside), which puts
// form_window_proc back on the window, so that the error box's loop runs no
// hotkey routine.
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

  // Each kind's own class, for the kinds that have one (Kind::timer is the
  // last kind).
  wc.lpfnWndProc = control_window_procedure;
  for (int k = 0; k <= static_cast<int>(Kind::timer); ++k) {
    const ControlKind::OwnClass own = control_kind(static_cast<Kind>(k)).own_class();
    if (!own.name) continue;
    wc.lpszClassName = own.name;
    wc.hbrBackground = own.background;
    if (!RegisterClassExW(&wc)) return false;
  }

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  done = true;
  return true;
}

}  // namespace pelvrin::win32
