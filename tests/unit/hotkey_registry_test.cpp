// The hotkey registry against a recording fake of its platform calls.
#include "hotkeys/hotkey_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include "fakes/fake_hotkey_platform.h"
#include "hotkeys/hotkey_platform.h"

namespace pelvrin {
namespace {

constexpr std::uintptr_t kMainWindow = 0x00010ABC;
constexpr std::uintptr_t kOtherWindow = 0x00020DEF;
constexpr std::uint32_t kF10 = 121;
constexpr std::uint32_t kF11 = 122;

// The identifiers the program registers for F10 and F11.
const char kStartIdentifier[] = "啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊";
const char kStopIdentifier[] = "暗暗";

using fakes::FakeHotkeyPlatform;
constexpr std::uintptr_t kPreviousProcedure = FakeHotkeyPlatform::kPreviousProcedure;
constexpr std::uintptr_t kHotkeyProcedure = FakeHotkeyPlatform::kHotkeyProcedure;

// Which callbacks ran, in order.
std::string g_ran;
void run_a() { g_ran += 'a'; }
void run_b() { g_ran += 'b'; }
void run_c() { g_ran += 'c'; }

class HotkeyRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ran.clear();
    create_hotkey_table();
  }
  void TearDown() override { release_hotkey_table(); }

  std::vector<std::string> table_identifiers() const {
    std::vector<std::string> identifiers;
    for (const auto& entry : g_hotkey_table) {
      identifiers.push_back(entry->identifier);
    }
    return identifiers;
  }

  // True when the hotkey message stays with the registry (it is never
  // handed on to the window's own procedure).
  bool send_hotkey(std::uintptr_t wparam) {
    return run_hotkey_message(kHotkeyMessage, wparam);
  }

  FakeHotkeyPlatform platform_;
};

TEST_F(HotkeyRegistryTest, TwoRegistrationsInstallTheProcedureOnceInOrder) {
  EXPECT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 1);
  EXPECT_EQ(窗口_热键注册(kOtherWindow, 0x4002, kF11, run_b, kStopIdentifier),
            1);

  EXPECT_EQ(platform_.set_procedure_windows,
            std::vector<std::uintptr_t>{kMainWindow});
  EXPECT_EQ(g_previous_window_procedure, kPreviousProcedure);

  ASSERT_EQ(g_hotkey_table.size(), 2u);
  EXPECT_EQ(g_hotkey_table[0]->window, kMainWindow);
  EXPECT_EQ(g_hotkey_table[0]->identifier, std::string(kStartIdentifier));
  EXPECT_EQ(g_hotkey_table[0]->identifier.size(), 36u);
  EXPECT_EQ(g_hotkey_table[0]->callback, &run_a);
  EXPECT_EQ(g_hotkey_table[1]->window, kOtherWindow);
  EXPECT_EQ(g_hotkey_table[1]->identifier, std::string(kStopIdentifier));
  EXPECT_EQ(g_hotkey_table[1]->callback, &run_b);
  EXPECT_EQ(find_hotkey_entry(kStartIdentifier), 1);
  EXPECT_EQ(find_hotkey_entry(kStopIdentifier), 2);
  EXPECT_EQ(find_hotkey_entry("暗"), 0);

  // Window, modifiers and key reach the platform unchanged; the id is the
  // address of the caller's own text.
  ASSERT_EQ(platform_.registrations.size(), 2u);
  const FakeHotkeyPlatform::Registration& second = platform_.registrations[1];
  EXPECT_EQ(second.window, kOtherWindow);
  EXPECT_EQ(second.modifiers, 0x4002u);
  EXPECT_EQ(second.key_code, kF11);
  EXPECT_EQ(static_cast<std::uint32_t>(second.id),
            static_cast<std::uint32_t>(
                reinterpret_cast<std::uintptr_t>(kStopIdentifier)));
}

TEST_F(HotkeyRegistryTest, RefusedFirstRegistrationLeavesTheProcedureAlone) {
  platform_.taken = {kF10};

  EXPECT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 0);
  EXPECT_TRUE(g_hotkey_table.empty());
  EXPECT_TRUE(platform_.set_procedure_windows.empty());
  EXPECT_EQ(g_previous_window_procedure, 0u);
  // A refused hotkey's id is not ours: its message does nothing.
  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(0)));
  EXPECT_EQ(g_ran, "");

  EXPECT_EQ(窗口_热键注册(kOtherWindow, 0, kF11, run_b, kStopIdentifier), 1);
  EXPECT_EQ(platform_.set_procedure_windows,
            std::vector<std::uintptr_t>{kOtherWindow});
  EXPECT_EQ(g_previous_window_procedure, kPreviousProcedure);
  EXPECT_EQ(table_identifiers(),
            std::vector<std::string>{kStopIdentifier});
}

// A second registration whose identifier equals a recorded one byte for
// byte is refused before the platform is asked; any other is accepted.
TEST_F(HotkeyRegistryTest, IdentifiersAreComparedByteForByte) {
  struct Case {
    const char* first;
    const char* second;
    bool second_accepted;
  };
  const Case cases[] = {
      {"ab", "ab", false},     {"ab", "AB", true},  {"ab", "ab ", true},
      {"ab", "a", true},       {"", "", false},     {"暗暗", "暗暗", false},
      {"暗暗", "暗", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    release_hotkey_table();
    create_hotkey_table();
    platform_.registrations.clear();
    g_ran.clear();
    // Separate buffers, so that equal texts never share an address.
    const std::string first(c.first);
    const std::string second(c.second);

    ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, first.c_str()), 1);
    EXPECT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, second.c_str()),
              c.second_accepted ? 1 : 0);

    EXPECT_EQ(platform_.registrations.size(), c.second_accepted ? 2u : 1u);
    EXPECT_EQ(g_hotkey_table.size(), c.second_accepted ? 2u : 1u);
    EXPECT_EQ(g_hotkey_table[0]->callback, &run_a);
    EXPECT_EQ(find_hotkey_entry(c.first), 1);
    EXPECT_EQ(find_hotkey_entry(c.second), c.second_accepted ? 2 : 1);

    // Each accepted hotkey runs its own routine.
    send_hotkey(platform_.delivered_wparam(0));
    if (c.second_accepted) send_hotkey(platform_.delivered_wparam(1));
    EXPECT_EQ(g_ran, c.second_accepted ? "ab" : "a");
  }
}

TEST_F(HotkeyRegistryTest, OneTextAddressServesOneHotkey) {
  char buffer[] = "xy";
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, buffer), 1);
  buffer[0] = 'z';
  // The entry keeps its own copy of the text...
  EXPECT_EQ(g_hotkey_table[0]->identifier, "xy");
  // ...and the address is already the id of a hotkey.
  EXPECT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, buffer), 0);
  EXPECT_EQ(platform_.registrations.size(), 1u);
  EXPECT_EQ(g_hotkey_table.size(), 1u);
}

TEST_F(HotkeyRegistryTest, MissingTextIsTheEmptyIdentifier) {
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, nullptr), 1);
  EXPECT_EQ(g_hotkey_table[0]->identifier, "");
  EXPECT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, ""), 0);
  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(0)));
  EXPECT_EQ(g_ran, "a");
}

// Every message that is not a hotkey message is handed on, unchanged, to
// the procedure the registry's replaced, and runs no routine.
TEST_F(HotkeyRegistryTest, OtherMessagesAreHandedOn) {
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 1);
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, kStopIdentifier), 1);
  const std::uintptr_t start_id = platform_.delivered_wparam(0);

  struct Case {
    std::uint32_t message;
    std::uintptr_t wparam;
  };
  const Case cases[] = {
      {0x000F, 0},                  // paint
      {0x0002, 0},                  // destroy
      {0x0200, 2},                  // mouse move
      {0x02E0, 0x00900090},         // DPI changed
      {785, start_id},              // either side
      {787, start_id},              // of WM_HOTKEY
      {0xFFFFFFFFu, ~std::uintptr_t{0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(run_hotkey_message(c.message, c.wparam));
  }
  EXPECT_EQ(g_previous_window_procedure, kPreviousProcedure);
  EXPECT_EQ(g_ran, "");
}

#if UINTPTR_MAX > 0xFFFFFFFFu && !defined(_WIN32)
// A copy of a text at an address of the test's choosing. The id of a hotkey
// is the address of its identifier text cut to 32 bits, so whether that id
// is negative (and a sign-extended wParam differs from a zero-extended one)
// depends on where the text lies; a page mapped at a chosen address makes
// that the same in every run. The addresses are in the part of the address
// space that AddressSanitizer leaves to the program.
class TextAtAddress {
 public:
  TextAtAddress(std::uintptr_t address, const char* text) {
    void* page = mmap(reinterpret_cast<void*>(address), kSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (page != MAP_FAILED) page_ = static_cast<char*>(page);
    if (page_ != nullptr) std::strncpy(page_, text, kSize - 1);
  }
  ~TextAtAddress() {
    if (page_ != nullptr) munmap(page_, kSize);
  }
  TextAtAddress(const TextAtAddress&) = delete;
  TextAtAddress& operator=(const TextAtAddress&) = delete;

  const char* c_str() const { return page_; }

 private:
  static constexpr std::size_t kSize = 4096;
  char* page_ = nullptr;
};

// Low 32 bits 0x80001000 and 0x00001000.
constexpr std::uintptr_t kHighBitAddress = std::uintptr_t{0x2000} << 32 | 0x80001000u;
constexpr std::uintptr_t kLowAddress = std::uintptr_t{0x2000} << 32 | 0x00001000u;

TEST_F(HotkeyRegistryTest, RegisteredIdsRunExactlyTheirRoutine) {
  static_assert(sizeof(std::uintptr_t) == 8, "the ids' widening shows on 64-bit hosts");
  const TextAtAddress start_text(kLowAddress, kStartIdentifier);
  const TextAtAddress stop_text(kHighBitAddress, kStopIdentifier);
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(start_text.c_str()), kLowAddress);
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(stop_text.c_str()), kHighBitAddress);

  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, start_text.c_str()), 1);
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, stop_text.c_str()), 1);
  ASSERT_EQ(窗口_热键注册(kOtherWindow, 0, 123, run_c, "ab"), 1);
  ASSERT_GT(platform_.registrations[0].id, 0);
  ASSERT_LT(platform_.registrations[1].id, 0);

  // Each id as the system delivers it, widened from 32 bits with zeros, and
  // widened with its sign, as a 64-bit system may deliver it.
  auto zero_extended = [&](std::size_t n) {
    return static_cast<std::uintptr_t>(static_cast<std::uint32_t>(platform_.registrations[n].id));
  };
  auto sign_extended = [&](std::size_t n) {
    return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(platform_.registrations[n].id));
  };
  ASSERT_NE(zero_extended(1), sign_extended(1));

  struct Case {
    std::uintptr_t wparam;
    const char* ran;
  };
  const Case cases[] = {
      {zero_extended(0), "a"}, {sign_extended(0), "a"}, {zero_extended(1), "b"},
      {sign_extended(1), "b"}, {zero_extended(2), "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ran);
    g_ran.clear();
    // Which window receives it plays no part.
    EXPECT_TRUE(send_hotkey(c.wparam));
    EXPECT_EQ(g_ran, c.ran);
  }
}
#else
// In a 32-bit process wParam is the 32-bit id itself: there is no widening
// to tell apart, and no address to choose without the POSIX mmap.
TEST_F(HotkeyRegistryTest, RegisteredIdsRunExactlyTheirRoutine) {
  GTEST_SKIP() << "a hotkey id widened to a 64-bit wParam needs a 64-bit POSIX process";
}
#endif

// A hotkey recorded without a routine does nothing when pressed, and the
// others still run theirs.
TEST_F(HotkeyRegistryTest, AnEntryWithoutARoutineDoesNothing) {
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, nullptr, kStartIdentifier), 1);
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, kStopIdentifier), 1);

  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(0)));
  EXPECT_EQ(g_ran, "");
  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(1)));
  EXPECT_EQ(g_ran, "b");
}

TEST_F(HotkeyRegistryTest, ForeignHotkeyMessagesAreIgnored) {
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 1);
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, kStopIdentifier), 1);
  static const char same_characters[] = "暗暗";
  ASSERT_NE(static_cast<const void*>(same_characters),
            static_cast<const void*>(kStopIdentifier));
  const std::uintptr_t stop = platform_.delivered_wparam(1);

  std::vector<std::uintptr_t> forged = {
      0,
      1,
      0xDEADBEEF,
      reinterpret_cast<std::uintptr_t>(same_characters),
      stop + 1,
  };
  if (sizeof(std::uintptr_t) > 4) {
    // Our id's low 32 bits under other high bits, the text's full address
    // among them.
    forged.push_back(stop ^ (std::uintptr_t{1} << (8 * sizeof(stop) - 2)));
    if (reinterpret_cast<std::uintptr_t>(kStopIdentifier) != stop) {
      forged.push_back(reinterpret_cast<std::uintptr_t>(kStopIdentifier));
    }
  }
  for (std::uintptr_t wparam : forged) {
    SCOPED_TRACE(wparam);
    EXPECT_TRUE(send_hotkey(wparam));
  }
  EXPECT_EQ(g_ran, "");
}

TEST_F(HotkeyRegistryTest, NothingRegisteredYetRunsNothing) {
  EXPECT_TRUE(send_hotkey(0));
  EXPECT_TRUE(send_hotkey(reinterpret_cast<std::uintptr_t>(kStartIdentifier)));
  EXPECT_FALSE(run_hotkey_message(0x000F, 0));
  EXPECT_EQ(g_ran, "");
}

TEST_F(HotkeyRegistryTest, NoPlatformNothingRegisters) {
  set_hotkey_platform(nullptr);
  EXPECT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 0);
  EXPECT_TRUE(g_hotkey_table.empty());
  EXPECT_FALSE(run_hotkey_message(0x000F, 0));
}

// A routine that runs a nested message loop: it dispatches another hotkey
// and registers enough hotkeys to move the table's storage.
const char* const kNestedIdentifiers[] = {"n0", "n1", "n2", "n3", "n4",
                                          "n5", "n6", "n7", "n8", "n9",
                                          "n10", "n11", "n12", "n13", "n14",
                                          "n15", "n16", "n17", "n18", "n19"};
std::uintptr_t g_nested_wparam = 0;
void run_nested() {
  g_ran += '(';
  run_hotkey_message(kHotkeyMessage, g_nested_wparam);
  for (std::uint32_t i = 0; i < 20; ++i) {
    窗口_热键注册(kMainWindow, 0, 200 + i, run_c, kNestedIdentifiers[i]);
  }
  g_ran += ')';
}

TEST_F(HotkeyRegistryTest, RoutineMayDispatchAndRegisterInside) {
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_nested, "outer"), 1);
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, "inner"), 1);
  g_nested_wparam = platform_.delivered_wparam(1);

  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(0)));
  EXPECT_EQ(g_ran, "(b)");
  ASSERT_EQ(g_hotkey_table.size(), 22u);
  EXPECT_EQ(g_hotkey_table[0]->identifier, "outer");
  EXPECT_EQ(g_hotkey_table[21]->identifier, "n19");
  EXPECT_EQ(platform_.set_procedure_windows.size(), 1u);
}

// The exit routine releases the table while the window may still exist
// (the message loop can end before it is destroyed): hotkeys then run
// nothing, but every other message, its destruction included, still
// reaches the window's own procedure.
TEST_F(HotkeyRegistryTest, ReleaseFreesTheTableAndKeepsTheProcedureChain) {
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 1);
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, kStopIdentifier), 1);
  const std::uintptr_t start = platform_.delivered_wparam(0);

  release_hotkey_table();
  EXPECT_TRUE(g_hotkey_table.empty());
  EXPECT_EQ(find_hotkey_entry(kStartIdentifier), 0);
  EXPECT_TRUE(send_hotkey(start));
  EXPECT_EQ(g_ran, "");

  const std::uint32_t kDestroy = 0x0002, kNcDestroy = 0x0082;
  EXPECT_FALSE(run_hotkey_message(kDestroy, 0));
  EXPECT_FALSE(run_hotkey_message(kNcDestroy, 0));
  EXPECT_EQ(g_previous_window_procedure, kPreviousProcedure);
  // Neither unregisters nor restores anything on the platform, and the
  // procedure in place is never installed over itself.
  EXPECT_EQ(platform_.procedure_of[kMainWindow], kHotkeyProcedure);
  EXPECT_EQ(platform_.registrations.size(), 2u);
  EXPECT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 1);
  EXPECT_EQ(platform_.set_procedure_windows, std::vector<std::uintptr_t>{kMainWindow});
}

// A fatal error's box dispatches the window's messages while it waits: the
// registry, asked to stand aside, puts the window's own procedure back and
// from then on runs no routine and records no hotkey, until a table is
// created afresh.
TEST_F(HotkeyRegistryTest, StandingAsidePutsTheWindowsProcedureBack) {
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 1);
  ASSERT_EQ(窗口_热键注册(kOtherWindow, 0, kF11, run_b, kStopIdentifier), 1);
  ASSERT_EQ(platform_.procedure_of[kMainWindow], kHotkeyProcedure);

  hotkey_registry_stand_aside();
  EXPECT_EQ(platform_.procedure_of,
            (std::map<std::uintptr_t, std::uintptr_t>{{kMainWindow, kPreviousProcedure}}));
  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(0)));
  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(1)));
  EXPECT_EQ(g_ran, "");
  // A message already on its way through the hotkey procedure still goes on.
  EXPECT_FALSE(run_hotkey_message(0x0002, 0));
  EXPECT_EQ(g_previous_window_procedure, kPreviousProcedure);

  EXPECT_EQ(窗口_热键注册(kMainWindow, 0, 123, run_c, "later"), 0);
  EXPECT_EQ(platform_.registrations.size(), 2u);
  EXPECT_EQ(platform_.set_procedure_windows, std::vector<std::uintptr_t>{kMainWindow});
  hotkey_registry_stand_aside();  // a second time changes nothing
  EXPECT_EQ(platform_.procedure_of[kMainWindow], kPreviousProcedure);

  create_hotkey_table();
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 1);
  EXPECT_EQ(platform_.procedure_of[kMainWindow], kHotkeyProcedure);
  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(2)));
  EXPECT_EQ(g_ran, "a");
}

TEST_F(HotkeyRegistryTest, StandingAsideBeforeAnyRegistrationRestoresNothing) {
  hotkey_registry_stand_aside();
  EXPECT_TRUE(platform_.procedure_of.empty());
  EXPECT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 0);
  EXPECT_TRUE(platform_.set_procedure_windows.empty());
}

TEST_F(HotkeyRegistryTest, CreateStartsAfresh) {
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF10, run_a, kStartIdentifier), 1);
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, kF11, run_b, kStopIdentifier), 1);

  create_hotkey_table();
  EXPECT_TRUE(g_hotkey_table.empty());
  EXPECT_EQ(g_previous_window_procedure, 0u);
  EXPECT_EQ(窗口_热键注册(kOtherWindow, 0, kF10, run_b, kStartIdentifier), 1);
  EXPECT_EQ(platform_.set_procedure_windows,
            (std::vector<std::uintptr_t>{kMainWindow, kOtherWindow}));
  EXPECT_EQ(table_identifiers(), std::vector<std::string>{kStartIdentifier});
  EXPECT_TRUE(send_hotkey(platform_.delivered_wparam(2)));
  EXPECT_EQ(g_ran, "b");
}

}  // namespace
}  // namespace pelvrin
