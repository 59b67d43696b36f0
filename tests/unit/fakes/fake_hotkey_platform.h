// The hotkey registry's platform calls, recorded in order. Registering a
// key that another program holds fails; every other registration succeeds.
// Installs itself as the registry's platform for its lifetime.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "hotkeys/hotkey_platform.h"

namespace pelvrin::fakes {

class FakeHotkeyPlatform : public HotkeyPlatform {
 public:
  // What set_window_procedure reports as the procedure it replaced.
  static constexpr std::uintptr_t kPreviousProcedure = 0x7F001234;

  struct Registration {
    std::uintptr_t window;
    std::int32_t id;
    std::uint32_t modifiers;
    std::uint32_t key_code;
  };
  struct ProcedureCall {
    std::uintptr_t procedure;
    std::uintptr_t window;
    std::uint32_t message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
    bool operator==(const ProcedureCall&) const = default;
  };

  FakeHotkeyPlatform() { set_hotkey_platform(this); }
  ~FakeHotkeyPlatform() override { set_hotkey_platform(nullptr); }
  FakeHotkeyPlatform(const FakeHotkeyPlatform&) = delete;
  FakeHotkeyPlatform& operator=(const FakeHotkeyPlatform&) = delete;

  // Keys that another program holds: registering them fails.
  std::set<std::uint32_t> taken;
  // What the replaced procedure returns when a message is passed on to it.
  std::intptr_t procedure_result = 0;

  std::vector<Registration> registrations;
  std::vector<std::uintptr_t> set_procedure_windows;
  std::vector<ProcedureCall> procedure_calls;

  bool register_hot_key(std::uintptr_t window, std::int32_t id, std::uint32_t modifiers,
                        std::uint32_t key_code) override {
    registrations.push_back({window, id, modifiers, key_code});
    return taken.count(key_code) == 0;
  }
  std::uintptr_t set_window_procedure(std::uintptr_t window) override {
    set_procedure_windows.push_back(window);
    return kPreviousProcedure;
  }
  std::intptr_t call_window_procedure(std::uintptr_t procedure, std::uintptr_t window,
                                      std::uint32_t message, std::uintptr_t wparam,
                                      std::intptr_t lparam) override {
    procedure_calls.push_back({procedure, window, message, wparam, lparam});
    return procedure_result;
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
