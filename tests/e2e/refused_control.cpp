// Linked into pelvrin_refused_control.exe beside the program's own code:
// a CBT hook on the program's thread refuses the creation of the slider, as
// the system refuses a window it cannot make. The layout is the program's
// own, which the run time accepts; by the time the slider is made, the
// main window, most controls and the running 1 ms timer exist, so loading
// fails after the window was created.
#include <windows.h>
#include <commctrl.h>

namespace {

LRESULT CALLBACK refuse_the_slider(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const wchar_t* window_class = reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs->lpszClass;
    if (!IS_INTRESOURCE(window_class) && lstrcmpiW(window_class, TRACKBAR_CLASSW) == 0) return 1;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Before WinMain, on the thread that will build the window.
const HHOOK g_hook = SetWindowsHookExW(WH_CBT, refuse_the_slider, nullptr, GetCurrentThreadId());

}  // namespace
