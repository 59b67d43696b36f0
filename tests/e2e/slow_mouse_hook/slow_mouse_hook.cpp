// Another program's slow low-level mouse hook, for the end-to-end cases and
// the benchmark: it installs a WH_MOUSE_LL hook that takes DELAY_MS (default
// 20) for every mouse event, as some busy desktop tools do, so that every
// synthesized click waits for it. It signals the named event
// PelvrinE2eSlowHookReady once the hook is in place and runs until its
// thread gets WM_QUIT (or it is terminated).
//
//   slow_mouse_hook.exe [DELAY_MS]
#include <windows.h>

#include <cwchar>

namespace {

DWORD g_delay_ms = 20;

LRESULT CALLBACK slow_hook(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION) Sleep(g_delay_ms);
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  if (arguments && *arguments) g_delay_ms = static_cast<DWORD>(std::wcstoul(arguments, nullptr, 10));
  HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, slow_hook, instance, 0);
  if (!hook) return 1;
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"PelvrinE2eSlowHookReady");
  if (ready) SetEvent(ready);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  UnhookWindowsHookEx(hook);
  if (ready) CloseHandle(ready);
  return 0;
}
