// Process entry on Windows: wire the platform adapters, run the program,
// and end with the run time's exit code.
#include <windows.h>

#include "app/program_entry.h"
#include "clicking/win32/click_platform_win32.h"
#include "hotkeys/win32/hotkey_platform_win32.h"
#include "picker/win32/picker_platform_win32.h"
#include "runtime/runtime.h"

namespace {

// Only DLLs from the system folder: never one planted beside the .exe.
// SetDefaultDllDirectories came to Windows 7 with an update (KB2533623), so
// it is looked up rather than imported: an import would keep the program
// from starting at all on a Windows 7 without that update. There, at least
// the current directory is taken out of the search.
void load_dlls_from_system_folder_only() {
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  FARPROC found = kernel32 ? GetProcAddress(kernel32, "SetDefaultDllDirectories") : nullptr;
  if (found) {
    auto set_default_dll_directories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void (*)()>(found));
    set_default_dll_directories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  } else {
    SetDllDirectoryW(L"");
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  load_dlls_from_system_folder_only();
  pelvrin::install_win32_hotkey_platform();
  pelvrin::install_win32_click_platform();
  pelvrin::install_win32_picker_platform();
  pelvrin::program_entry();
  return pelvrin::runtime_end();
}
