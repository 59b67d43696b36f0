// The few platform calls the hotkey registry makes. The Windows adapter is
// in hotkeys/win32/; unit tests put a recording fake in its place.
#pragma once

#include <cstdint>

namespace pelvrin {

class HotkeyPlatform {
 public:
  virtual ~HotkeyPlatform() = default;

  // Registers a system-wide hotkey for `window` under `id`; `modifiers` are
  // the platform's modifier flags, passed on unchanged. True when the hotkey
  // is now registered, false when not (for instance when another program
  // already holds the key combination).
  virtual bool register_hot_key(std::uintptr_t window, std::int32_t id,
                                std::uint32_t modifiers,
                                std::uint32_t key_code) = 0;

  // Puts the platform's hotkey procedure in front of `window`'s procedure
  // and returns the procedure it replaced. The hotkey procedure gives each
  // message to run_hotkey_message and hands every message that is not a
  // hotkey message on to the replaced procedure (g_previous_window_procedure)
  // itself, unchanged.
  virtual std::uintptr_t set_window_procedure(std::uintptr_t window) = 0;

  // A monotonic clock in milliseconds (GetTickCount64): paces the tries of
  // keys that another program held.
  virtual std::int64_t milliseconds_now() = 0;

  // Makes `procedure` (one returned by set_window_procedure) the window
  // procedure of `window` again.
  virtual void restore_window_procedure(std::uintptr_t window,
                                        std::uintptr_t procedure) = 0;
};

// The platform the registry uses from now on; nullptr for none. The registry
// does not own it. Without a platform nothing can be registered and every
// message gives 0.
void set_hotkey_platform(HotkeyPlatform* platform);

// The platform's clock (milliseconds_now); 0 without a platform.
std::int64_t hotkey_platform_milliseconds_now();

}  // namespace pelvrin
