// System-wide hotkeys named by identifier texts and bound to routines.
//
// A hotkey is registered on a window under the address of the caller's
// identifier text and recorded in g_hotkey_table. The first recorded hotkey
// puts the platform's hotkey procedure in front of its window's procedure;
// from then on a hotkey message runs the routine of its entry
// (run_hotkey_message) and every other message goes straight on to the
// procedure that was replaced.
//
// Everything here runs on the one GUI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelvrin {

using HotkeyCallback = void (*)();

// The message that carries a pressed hotkey; its wParam is the hotkey's id.
inline constexpr std::uint32_t kHotkeyMessage = 786;

// One registered hotkey.
struct HotkeyEntry {
  std::uintptr_t window = 0;      // the window the hotkey was registered on
  std::string identifier;         // own copy of the caller's identifier text
  HotkeyCallback callback = nullptr;
};

// The recorded hotkeys in registration order; owns its entries.
extern std::vector<std::unique_ptr<HotkeyEntry>> g_hotkey_table;

// The window procedure that the hotkey procedure replaced; 0 until then.
extern std::uintptr_t g_previous_window_procedure;

// Registers a system-wide hotkey named by the zero-terminated CP936 text at
// `标识文本` (nullptr counts as the empty text); the address of that text is
// the hotkey id, so the text must stay alive and unchanged at that address
// for as long as the hotkey can fire. Returns 1 when the hotkey was
// registered and recorded, 0 otherwise (refused by the platform, or the
// identifier or its id is already recorded); on 0 nothing has changed.
int 窗口_热键注册(std::uintptr_t window, std::uint32_t modifiers,
                  std::uint32_t key_code, HotkeyCallback callback,
                  const char* 标识文本);

// Starts an empty table, with no window procedure replaced yet.
void create_hotkey_table();

// Frees every entry and the table, and forgets the ids and the hotkeys
// waiting for their key (hotkey_retry.h). Hotkeys stay
// registered, and the window keeps the hotkey procedure, which goes on
// handing every message but a hotkey one to the procedure it replaced, so
// a window that outlives the table still closes as usual.
void release_hotkey_table();

// Position (from 1) of the first entry whose identifier equals `identifier`
// byte for byte, or 0 when there is none.
std::int32_t find_hotkey_entry(std::string_view identifier);

// The registry's part of the hotkey procedure, for each message of the
// window it stands in front of. A hotkey message is the registry's: one
// whose id is recorded runs its routine, any other runs nothing; true.
// Every other message is not the registry's: false, and the hotkey
// procedure hands it on to g_previous_window_procedure. The window's
// activation also tries the hotkeys waiting for their key again
// (hotkey_retry.h).
bool run_hotkey_message(std::uint32_t message, std::uintptr_t wparam);

// Puts the replaced window procedure back on the window, so that its
// messages no longer pass the registry, and from then on runs no routine
// and records no hotkey (those registered stay registered). For a fatal error, whose box dispatches the
// window's messages while it waits. Nothing when no procedure was replaced.
// A table created afresh starts over.
void hotkey_registry_stand_aside();

}  // namespace pelvrin
