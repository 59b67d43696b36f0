// A hotkey platform that accepts every registration and installs itself as
// the registry's platform for its lifetime; for tests that need hotkeys to
// register but do not look at how.
#pragma once

#include <cstdint>

#include "hotkeys/hotkey_platform.h"

namespace pelvrin::fakes {

class AcceptingHotkeyPlatform : public HotkeyPlatform {
 public:
  AcceptingHotkeyPlatform() { set_hotkey_platform(this); }
  ~AcceptingHotkeyPlatform() override { set_hotkey_platform(nullptr); }
  AcceptingHotkeyPlatform(const AcceptingHotkeyPlatform&) = delete;
  AcceptingHotkeyPlatform& operator=(const AcceptingHotkeyPlatform&) = delete;

  bool register_hot_key(std::uintptr_t, std::int32_t, std::uint32_t, std::uint32_t) override {
    return true;
  }
  std::uintptr_t set_window_procedure(std::uintptr_t) override { return 0x7F000010; }
  std::int64_t milliseconds_now() override { return 0; }  // a clock standing still
  void restore_window_procedure(std::uintptr_t, std::uintptr_t) override {}
};

}  // namespace pelvrin::fakes
