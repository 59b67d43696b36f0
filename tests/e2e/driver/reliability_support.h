// What the reliability cases share: the program's hotkey ids read out of
// its memory, its live-handle counts, forged hotkey messages with a way to
// know they have been handled, and the check that the program still works
// at the end of a case. The checks of posted clicks are in click_checks.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "click_checks.h"
#include "clicking_support.h"
#include "framework.h"
#include "program_window.h"
#include "target_window.h"

namespace e2e {

// The bytes of a text in code page 936, as the program keeps its own texts.
std::string cp936(const std::wstring& text);

// The identifier texts the program registers its hotkeys under: 18 times
// "啊" for F10, "暗暗" for F11.
std::string f10_identifier_bytes();
std::string f11_identifier_bytes();

// Where the zero-terminated text `bytes` lies in the program's image as a
// text of its own (preceded by a zero byte or starting at a 4-byte aligned
// address) in an initialised, non-executable section. The image is the
// module of `program` (a path; its file name is matched) in a module
// snapshot of the process, its sections come from its PE headers read out of
// the process. Fails the case when the image cannot be read.
std::vector<std::uintptr_t> constant_text_addresses(HANDLE process, DWORD pid,
                                                    const std::wstring& program,
                                                    const std::string& bytes);

// The hotkey id the platform carries for a text at `address`: its low 32 bits.
std::uint32_t id_of_address(std::uintptr_t address);

// The program's two hotkey ids, found in its memory (each must be there
// exactly once).
struct HotkeyIds {
  std::uint32_t start = 0;  // F10
  std::uint32_t stop = 0;   // F11
};
HotkeyIds find_hotkey_ids(ProgramWindow& app, const std::wstring& program);

// The counts that the program's "Pelvrin.LiveHandles" message reports:
// cursors, icons, bitmaps, OLE pictures, fonts and timer windows.
struct LiveHandles {
  static constexpr int kKinds = 6;
  long long count[kKinds] = {};
  bool operator==(const LiveHandles& o) const;
  bool operator!=(const LiveHandles& o) const { return !(*this == o); }
};
const char* live_handle_name(int kind);
LiveHandles live_handles(HWND main);
std::string describe(const LiveHandles& h);

// Posts WM_HOTKEY with `wparam` to the main window, then a key to the
// interval slider behind it in the same queue, and waits until the speed
// label shows the slider's move: by then the hotkey message has been
// handled. The slider goes between 10 and 11 ms, the interval the forged
// cases click with.
void post_hotkey_and_sync(const ProgramWindow& app, WPARAM wparam);

// Waits up to `timeout_ms` for `ready` and checks it, described by what
// `what()` says after the wait (so that it can show the counts then).
template <typename F, typename W>
bool check_soon(DWORD timeout_ms, F ready, W what) {
  const bool ok = wait_until(timeout_ms, ready);
  return check(ok, what());
}

// The end of every reliability case: the program is alive; in background
// mode at 10 ms, F10 makes clicks arrive at a new window of the driver's
// own and F11 stops them; WM_CLOSE then ends it with exit code 0.
void check_works_afterwards(ProgramWindow& app);

}  // namespace e2e
