// A hotkey platform on which other programs can hold keys and give them up
// again, as on the real system: registering a held key is refused, and a
// key registered here is held from then on (by us). It records every
// registration asked for and installs itself as the registry's platform for
// its lifetime.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "hotkeys/hotkey_platform.h"

namespace pelvrin::fakes {

class HeldKeysHotkeyPlatform : public HotkeyPlatform {
 public:
  struct Registration {
    std::uintptr_t window;
    std::int32_t id;
    std::uint32_t modifiers;
    std::uint32_t key_code;
    bool accepted;
  };

  static constexpr std::uintptr_t kPreviousProcedure = 0x7F000010;

  HeldKeysHotkeyPlatform() { set_hotkey_platform(this); }
  ~HeldKeysHotkeyPlatform() override { set_hotkey_platform(nullptr); }
  HeldKeysHotkeyPlatform(const HeldKeysHotkeyPlatform&) = delete;
  HeldKeysHotkeyPlatform& operator=(const HeldKeysHotkeyPlatform&) = delete;

  // Another program takes the key, or gives it up.
  void hold_elsewhere(std::uint32_t key) { held_elsewhere_.insert(key); }
  void give_up(std::uint32_t key) { held_elsewhere_.erase(key); }

  std::vector<Registration> registrations;

  bool register_hot_key(std::uintptr_t window, std::int32_t id, std::uint32_t modifiers,
                        std::uint32_t key_code) override {
    const bool accepted =
        held_elsewhere_.count(key_code) == 0 && held_here_.count(key_code) == 0;
    if (accepted) held_here_.insert(key_code);
    registrations.push_back({window, id, modifiers, key_code, accepted});
    return accepted;
  }
  std::int64_t now_ms = 0;  // the clock, moved on by the tests
  std::int64_t milliseconds_now() override { return now_ms; }
  std::uintptr_t set_window_procedure(std::uintptr_t) override { return kPreviousProcedure; }
  void restore_window_procedure(std::uintptr_t, std::uintptr_t) override {}

  // How many registrations of `key` were asked for.
  std::size_t tries_of(std::uint32_t key) const {
    std::size_t n = 0;
    for (const Registration& r : registrations) n += r.key_code == key ? 1 : 0;
    return n;
  }

 private:
  std::set<std::uint32_t> held_elsewhere_;
  std::set<std::uint32_t> held_here_;
};

}  // namespace pelvrin::fakes
