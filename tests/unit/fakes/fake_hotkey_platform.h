// The hotkey registry's platform calls, recorded in order. Registering a
// key that another program holds fails; every other registration succeeds.
// Installs itself as the registry's platform for its lifetime.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "hotkeys/hotkey_platform.h"

namespace pelvrin::fakes {

class FakeHotkeyPlatform : public HotkeyPlatform {
 public:
  // A window's own procedure, before the hotkey procedure stands in front
  // of it, and the hotkey procedure.
  static constexpr std::uintptr_t kPreviousProcedure = 0x7F001234;
  static constexpr std::uintptr_t kHotkeyProcedure = 0x7F00ABCD;

  struct Registration {
    std::uintptr_t window;
    std::int32_t id;
    std::uint32_t modifiers;
    std::uint32_t key_code;
  };
  FakeHotkeyPlatform() { set_hotkey_platform(this); }
  ~FakeHotkeyPlatform() override { set_hotkey_platform(nullptr); }
  FakeHotkeyPlatform(const FakeHotkeyPlatform&) = delete;
  FakeHotkeyPlatform& operator=(const FakeHotkeyPlatform&) = delete;

  // Keys that another program holds: registering them fails.
  std::set<std::uint32_t> taken;

  std::vector<Registration> registrations;
  std::vector<std::uintptr_t> set_procedure_windows;
  // The window procedure each window has now, as set and restored here.
  std::map<std::uintptr_t, std::uintptr_t> procedure_of;

  bool register_hot_key(std::uintptr_t window, std::int32_t id, std::uint32_t modifiers,
                        std::uint32_t key_code) override {
    registrations.push_back({window, id, modifiers, key_code});
    return taken.count(key_code) == 0;
  }
  std::uintptr_t set_window_procedure(std::uintptr_t window) override {
    set_procedure_windows.push_back(window);
    const auto it = procedure_of.find(window);
    const std::uintptr_t previous = it == procedure_of.end() ? kPreviousProcedure : it->second;
    procedure_of[window] = kHotkeyProcedure;
    return previous;
  }
  void restore_window_procedure(std::uintptr_t window, std::uintptr_t procedure) override {
    procedure_of[window] = procedure;
  }
  // The clock, moved on by the tests.
  std::int64_t now_ms = 0;
  std::int64_t milliseconds_now() override { return now_ms; }

  // How many registrations of `key` were asked for.
  std::size_t tries_of(std::uint32_t key) const {
    std::size_t n = 0;
    for (const Registration& r : registrations) n += r.key_code == key ? 1 : 0;
    return n;
  }

  // The wParam that the system delivers for the id of the n-th
  // registration, or 0 (no id of any registration) when there was none.
  std::uintptr_t delivered_wparam(std::size_t n) const {
    if (n >= registrations.size()) {
      ADD_FAILURE() << "no registration number " << n << ": " << registrations.size() << " made";
      return 0;
    }
    return static_cast<std::uintptr_t>(static_cast<std::uint32_t>(registrations[n].id));
  }
};

}  // namespace pelvrin::fakes
