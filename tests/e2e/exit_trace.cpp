// Linked into pelvrin_exit_trace.exe with --wrap on the hotkey table's
// release, which the program registers as its exit routine: each call of
// that routine appends the line "exit routine" to the file named by
// PELVRIN_E2E_EXIT_TRACE, then releases the table as the program does.
// The program gives no sign of its own that its exit routine ran.
#include <windows.h>

// The names that the linker's --wrap gives to pelvrin::release_hotkey_table.
extern "C" void __real__ZN7pelvrin20release_hotkey_tableEv();

extern "C" void __wrap__ZN7pelvrin20release_hotkey_tableEv() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"PELVRIN_E2E_EXIT_TRACE", path, MAX_PATH);
  if (n > 0 && n < MAX_PATH) {
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      static const char line[] = "exit routine\n";
      DWORD written = 0;
      WriteFile(file, line, sizeof line - 1, &written, nullptr);
      CloseHandle(file);
    }
  }
  __real__ZN7pelvrin20release_hotkey_tableEv();
}
