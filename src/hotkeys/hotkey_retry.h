// Hotkeys whose key another program held when they were registered: kept
// and tried again until the key is free, so that a key given up later
// becomes the program's without a restart.
//
// Everything here runs on the one GUI thread.
#pragma once

#include <cstdint>

#include "hotkeys/hotkey_registry.h"

namespace pelvrin {

// The shortest time between two rounds of tries made by the clock.
inline constexpr std::int64_t kHotkeyRetryIntervalMs = 1000;

// Registers as 窗口_热键注册 does. When the platform refuses the key
// (another program holds it), the request is kept, to be tried again by the
// rounds below; the text at `标识文本` must then stay where it is as long
// as the request is kept. Returns 1 when the hotkey is registered now.
int register_hotkey_or_wait(std::uintptr_t window, std::uint32_t modifiers,
                            std::uint32_t key_code, HotkeyCallback callback,
                            const char* 标识文本);

// A round of tries when none was made in the last kHotkeyRetryIntervalMs
// by the platform's clock (the first round at any time). True when a round
// was made.
bool retry_waiting_hotkeys();

// A round of tries now, whatever the clock says (the window has just been
// activated, often because the user looks at it again).
void retry_waiting_hotkeys_now();

// Whether the hotkey named by the text at `标识文本` still waits for its key.
bool hotkey_waiting(const char* 标识文本);

// Forgets every kept request and the time of the last round.
void forget_waiting_hotkeys();

}  // namespace pelvrin
