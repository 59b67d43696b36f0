// The program's main routine over the recording run time: the order in which
// it starts things, and that the exit routine it leaves behind releases the
// hotkeys that the window's created event registered.
#include "app/program_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/click_controller.h"
#include "app/home_page.h"
#include "app/main_form.h"
#include "app/main_window_layout.h"
#include "fakes/fake_click_platform.h"
#include "fakes/fake_form.h"
#include "fakes/fake_hotkey_platform.h"
#include "gui_runtime_stub.h"
#include "hotkeys/hotkey_registry.h"

namespace pelvrin {
namespace {

constexpr std::uintptr_t kMainWindow = 0x000300A2;

std::vector<HotkeyCallback> table_routines() {
  std::vector<HotkeyCallback> routines;
  for (const auto& entry : g_hotkey_table) routines.push_back(entry->callback);
  return routines;
}

class ProgramEntry : public ::testing::Test {
 protected:
  ProgramEntry() {
    form_.handles[main_window] = kMainWindow;
    form_.set_int(interval_slider, prop::slider_position, 1);  // the layout's state at load
    runtime_.form = &form_;
  }
  ~ProgramEntry() override {
    release_hotkey_table();
    wire_picker({});
    set_main_form(nullptr);
  }

  fakes::FakeForm form_;
  fakes::FakeClickPlatform clicks_;
  fakes::FakeHotkeyPlatform hotkeys_;
  fakes::RuntimeRecorder runtime_;
};

TEST_F(ProgramEntry, StartsTheTableAndTheExitRoutineBeforeTheWindowThenRunsTheLoop) {
  // Whatever an earlier table held is gone once the program starts.
  create_hotkey_table();
  static const char kLeftOver[] = "left over";
  ASSERT_EQ(窗口_热键注册(kMainWindow, 0, 200, start_clicking, kLeftOver), 1);

  Form* main_form_in_loop = nullptr;
  std::vector<HotkeyCallback> routines_in_loop;
  runtime_.in_message_loop = [&] {
    main_form_in_loop = &main_form();
    routines_in_loop = table_routines();
  };

  EXPECT_EQ(program_entry(), 0);

  EXPECT_EQ(runtime_.calls, (std::vector<std::string>{"initialise", "set exit routine",
                                                      "load window", "message loop"}));
  EXPECT_EQ(runtime_.loaded_layout, &main_window_layout());
  EXPECT_EQ(main_form_in_loop, &form_);
  // The created event's hotkeys, F10 then F11, are in the table while the
  // window lives...
  EXPECT_EQ(routines_in_loop, (std::vector<HotkeyCallback>{start_clicking, stop_clicking}));
  // ...and the exit routine releases them.
  ASSERT_NE(runtime_.exit_routine, nullptr);
  runtime_.exit_routine();
  EXPECT_TRUE(g_hotkey_table.empty());
}

TEST_F(ProgramEntry, TheWindowsDestroyingEventOpensTheHomePage) {
  open_home_page();
  EXPECT_EQ(runtime_.calls, std::vector<std::string>{"open " + std::string(home_page_address)});
}

}  // namespace
}  // namespace pelvrin
