// Hotkeys whose key another program held: kept, tried again at most once
// per interval and whenever the window is activated, and taken as soon as
// the key is free.
#include "hotkeys/hotkey_retry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fakes/fake_hotkey_platform.h"
#include "hotkeys/hotkey_registry.h"

namespace pelvrin {
namespace {

using fakes::FakeHotkeyPlatform;

constexpr std::uintptr_t kMainWindow = 0x00010ABC;
constexpr std::uint32_t kF10 = 121;
constexpr std::uint32_t kF11 = 122;
constexpr std::uint32_t kActivate = 6;  // WM_ACTIVATE
constexpr std::uintptr_t kInactive = 0, kActive = 1, kClickActive = 2;

const char kStartIdentifier[] = "啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊";
const char kStopIdentifier[] = "暗暗";

std::string g_ran;
void run_start() { g_ran += "start "; }
void run_stop() { g_ran += "stop "; }

class HotkeyRetry : public ::testing::Test {
 protected:
  HotkeyRetry() {
    g_ran.clear();
    create_hotkey_table();
  }
  ~HotkeyRetry() override { release_hotkey_table(); }

  // The hotkey message for the id under which `identifier` registers.
  void press(const char* identifier) {
    run_hotkey_message(kHotkeyMessage,
                       static_cast<std::uintptr_t>(static_cast<std::uint32_t>(
                           reinterpret_cast<std::uintptr_t>(identifier))));
  }
  // A round by the clock, asked for when the clock reads `now_ms`.
  bool round_at(std::int64_t now_ms) {
    platform.now_ms = now_ms;
    return retry_waiting_hotkeys();
  }
  // The activation message goes on to the window's own procedure (the
  // registry does not take it) after the tries it sets off.
  void activation(std::uintptr_t state) {
    EXPECT_FALSE(run_hotkey_message(kActivate, state));
  }

  FakeHotkeyPlatform platform;
};

TEST_F(HotkeyRetry, AKeyGivenUpIsTakenAtTheNextRoundAndThenWorks) {
  platform.taken.insert(kF10);
  EXPECT_EQ(register_hotkey_or_wait(kMainWindow, 0, kF10, run_start, kStartIdentifier), 0);
  EXPECT_EQ(register_hotkey_or_wait(kMainWindow, 0, kF11, run_stop, kStopIdentifier), 1);
  EXPECT_TRUE(hotkey_waiting(kStartIdentifier));
  EXPECT_FALSE(hotkey_waiting(kStopIdentifier));

  // Still held: the round tries and fails, and the key goes on waiting.
  EXPECT_TRUE(round_at(10'000));
  EXPECT_EQ(platform.tries_of(kF10), 2u);
  EXPECT_TRUE(hotkey_waiting(kStartIdentifier));
  press(kStartIdentifier);
  EXPECT_EQ(g_ran, "");

  platform.taken.erase(kF10);
  EXPECT_TRUE(round_at(11'000));
  EXPECT_FALSE(hotkey_waiting(kStartIdentifier));
  const auto& taken = platform.registrations.back();
  EXPECT_EQ(taken.window, kMainWindow);
  EXPECT_EQ(taken.modifiers, 0u);
  EXPECT_EQ(taken.key_code, kF10);
  EXPECT_EQ(find_hotkey_entry(kStartIdentifier), 2);
  press(kStartIdentifier);
  press(kStopIdentifier);
  EXPECT_EQ(g_ran, "start stop ");

  // Nothing waits any more: later rounds ask the platform for nothing.
  const std::size_t asked = platform.registrations.size();
  EXPECT_TRUE(round_at(20'000));
  activation(kActive);
  EXPECT_EQ(platform.registrations.size(), asked);
}

TEST_F(HotkeyRetry, RoundsByTheClockComeAtMostOncePerInterval) {
  platform.taken.insert(kF10);
  platform.taken.insert(kF11);
  register_hotkey_or_wait(kMainWindow, 0, kF10, run_start, kStartIdentifier);
  register_hotkey_or_wait(kMainWindow, 0, kF11, run_stop, kStopIdentifier);
  struct Step {
    std::int64_t now_ms;
    bool round;
  };
  // The first round comes at any time; each later one a full interval after
  // the one before (not after the last call).
  const Step steps[] = {{-5, true},   {0, false},   {994, false}, {995, true},
                        {996, false}, {1994, false}, {1995, true}, {9000, true}};
  std::size_t tries = 2;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now_ms);
    EXPECT_EQ(round_at(s.now_ms), s.round);
    if (s.round) tries += 2;  // F10 and F11, each once a round
    EXPECT_EQ(platform.registrations.size(), tries);
  }
}

TEST_F(HotkeyRetry, TheWindowActivatedTriesAtOnceWhateverTheClock) {
  platform.taken.insert(kF11);
  register_hotkey_or_wait(kMainWindow, 0, kF10, run_start, kStartIdentifier);
  register_hotkey_or_wait(kMainWindow, 0, kF11, run_stop, kStopIdentifier);
  ASSERT_TRUE(round_at(1000));  // a round just now
  platform.taken.erase(kF11);
  ASSERT_FALSE(round_at(1001));
  ASSERT_TRUE(hotkey_waiting(kStopIdentifier));

  // Deactivation tries nothing; activation, by a click or otherwise, does.
  const std::size_t before = platform.tries_of(kF11);
  activation(kInactive);
  EXPECT_EQ(platform.tries_of(kF11), before);
  EXPECT_TRUE(hotkey_waiting(kStopIdentifier));
  activation(kClickActive);
  EXPECT_EQ(platform.tries_of(kF11), before + 1);
  EXPECT_FALSE(hotkey_waiting(kStopIdentifier));
  press(kStopIdentifier);
  EXPECT_EQ(g_ran, "stop ");
}

// A registration refused by the registry itself (its identifier is
// recorded already) would be refused again: it is not kept.
TEST_F(HotkeyRetry, ARefusalOfTheRegistrysOwnIsNotKept) {
  const std::string same(kStopIdentifier);
  ASSERT_EQ(register_hotkey_or_wait(kMainWindow, 0, kF11, run_stop, kStopIdentifier), 1);
  EXPECT_EQ(register_hotkey_or_wait(kMainWindow, 0, kF10, run_start, same.c_str()), 0);
  EXPECT_FALSE(hotkey_waiting(same.c_str()));
  const std::size_t asked = platform.registrations.size();
  EXPECT_TRUE(round_at(0));
  EXPECT_EQ(platform.registrations.size(), asked);
}

TEST_F(HotkeyRetry, ReleasingTheTableForgetsTheWaitingKeysAndTheLastRound) {
  platform.taken.insert(kF10);
  register_hotkey_or_wait(kMainWindow, 0, kF10, run_start, kStartIdentifier);
  ASSERT_TRUE(round_at(500));
  release_hotkey_table();
  create_hotkey_table();
  EXPECT_FALSE(hotkey_waiting(kStartIdentifier));
  const std::size_t asked = platform.registrations.size();
  platform.taken.erase(kF10);
  EXPECT_TRUE(round_at(501));  // a first round again
  EXPECT_EQ(platform.registrations.size(), asked);
  EXPECT_EQ(find_hotkey_entry(kStartIdentifier), 0);
}

}  // namespace
}  // namespace pelvrin
