// The click controller against an in-memory form, a recording click platform
// and a recording hotkey platform.

#include "app/click_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/cursors.h"
#include "app/main_window_layout.h"
#include "clicking/click_senders.h"
#include "fakes/fake_click_platform.h"
#include "fakes/fake_form.h"
#include "fakes/fake_hotkey_platform.h"
#include "hotkeys/hotkey_registry.h"
#include "runtime/property.h"

namespace {

using namespace pelvrin;
using fakes::FakeClickPlatform;
using fakes::FakeForm;
using fakes::MainFormGuard;
using Call = FakeForm::Call;
using Calls = std::vector<Call>;
using Post = FakeClickPlatform::Post;

constexpr std::uintptr_t kMainWindow = 0x000300A2;

Call write_int_of(ControlId c, int n, std::int32_t v) {
  return FakeForm::write_of(c, n, Value::of_int(v));
}
Call write_text_of(ControlId c, int n, std::string t) {
  return FakeForm::write_of(c, n, Value::of_text(std::move(t)));
}
Call status(std::string text) {
  return write_text_of(status_label, prop::label_caption, std::move(text));
}
Call period(ControlId timer, std::int32_t ms) {
  return write_int_of(timer, prop::timer_period, ms);
}

class ClickController : public ::testing::Test {
 protected:
  ClickController() {
    form.handles[main_window] = kMainWindow;
    // The layout's state at load.
    form.set_int(interval_slider, prop::slider_position, 1);
    form.set_int(background_check_box, prop::check_ticked, 0);
  }

  // The writes made by `handler` alone.
  Calls writes_of(void (*handler)()) {
    form.calls.clear();
    handler();
    return form.writes();
  }

  void set_interval(std::int32_t ms) { form.set_int(interval_slider, prop::slider_position, ms); }
  void set_background(bool on) {
    form.set_int(background_check_box, prop::check_ticked, on ? 1 : 0);
  }
  std::int32_t period_of(ControlId timer) const {
    return form.get(timer, prop::timer_period).integer;
  }
  std::string status_text() const { return form.get(status_label, prop::label_caption).bytes; }

  FakeForm form;
  MainFormGuard guard{form};
  FakeClickPlatform clicks;
};

TEST_F(ClickController, F10StartsTheTimerOfTheCurrentModeAndStopsTheOther) {
  struct Case {
    bool background;
    ControlId runs, stops;
  };
  for (const Case& c : {Case{false, foreground_timer, background_timer},
                        Case{true, background_timer, foreground_timer}}) {
    set_background(c.background);
    set_interval(250);
    EXPECT_EQ(writes_of(start_clicking),
              (Calls{status("自动点击已经开始"), period(c.runs, 250), period(c.stops, 0)}))
        << "background " << c.background;
    EXPECT_EQ(writes_of(stop_clicking),
              (Calls{status("自动点击已经停止"), period(background_timer, 0),
                     period(foreground_timer, 0)}))
        << "background " << c.background;
  }
}

TEST_F(ClickController, F10AgainWritesTheSamePeriodAgainOrTheNewOne) {
  set_interval(40);
  start_clicking();
  // Same interval: the same period is written again; keeping the schedule is
  // the timer's business.
  EXPECT_EQ(writes_of(start_clicking),
            (Calls{status("自动点击已经开始"), period(foreground_timer, 40),
                   period(background_timer, 0)}));
  set_interval(30000);
  EXPECT_EQ(writes_of(start_clicking),
            (Calls{status("自动点击已经开始"), period(foreground_timer, 30000),
                   period(background_timer, 0)}));
}

TEST_F(ClickController, TickingBackgroundBetweenF10sMovesClickingToTheBackgroundTimer) {
  set_interval(75);
  start_clicking();
  ASSERT_EQ(period_of(foreground_timer), 75);
  set_background(true);
  start_clicking();
  EXPECT_EQ(period_of(background_timer), 75);
  EXPECT_EQ(period_of(foreground_timer), 0);
  set_background(false);
  start_clicking();
  EXPECT_EQ(period_of(background_timer), 0);
  EXPECT_EQ(period_of(foreground_timer), 75);
}

TEST_F(ClickController, F11WhileIdleOnlyRewritesTheStatusAndTheStoppedPeriods) {
  EXPECT_EQ(writes_of(stop_clicking),
            (Calls{status("自动点击已经停止"), period(background_timer, 0),
                   period(foreground_timer, 0)}));
  EXPECT_EQ(period_of(background_timer), 0);
  EXPECT_EQ(period_of(foreground_timer), 0);
}

TEST_F(ClickController, SpeedLabelShowsTheSliderPosition) {
  struct Case {
    std::int32_t position;
    std::string label;
  };
  for (const Case& c : {Case{1, "当前速度：1毫秒/次"}, Case{250, "当前速度：250毫秒/次"},
                        Case{30000, "当前速度：30000毫秒/次"}, Case{-3, "当前速度：-3毫秒/次"}}) {
    set_interval(c.position);
    EXPECT_EQ(writes_of(update_speed_label),
              (Calls{write_text_of(speed_label, prop::label_caption, c.label)}));
  }
}

TEST_F(ClickController, MovingTheSliderWhileClickingLeavesThePeriodAlone) {
  set_interval(250);
  start_clicking();
  set_interval(900);
  EXPECT_EQ(writes_of(update_speed_label),
            (Calls{write_text_of(speed_label, prop::label_caption, "当前速度：900毫秒/次")}));
  EXPECT_EQ(period_of(foreground_timer), 250);
  EXPECT_EQ(period_of(background_timer), 0);
}

TEST_F(ClickController, MirrorBackgroundModeWritesPickerStateThenCaptionOnEveryTick) {
  struct Case {
    std::int32_t ticked;
    std::int32_t picker_disabled;
    std::string caption;
  };
  for (const Case& c : {Case{1, 0, "关闭后台"}, Case{0, 1, "开启后台"}}) {
    form.set_int(background_check_box, prop::check_ticked, c.ticked);
    const Calls expected{write_int_of(picker, prop::disabled, c.picker_disabled),
                         write_text_of(background_check_box, prop::check_caption, c.caption)};
    EXPECT_EQ(writes_of(mirror_background_mode), expected) << "ticked " << c.ticked;
    // Unchanged state: written again all the same.
    EXPECT_EQ(writes_of(mirror_background_mode), expected) << "ticked " << c.ticked;
  }
}

TEST_F(ClickController, BackgroundTickClicksAtTheTargetFields) {
  struct Case {
    std::string handle, client_x, client_y;  // the target fields' texts
    std::uintptr_t target;
    std::uint32_t point;
  };
  const auto desktop = FakeClickPlatform::kDesktop;
  const auto high = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(-2147478988));
  clicks.windows = {66100, high, 1};
  for (const Case& c : {
           Case{"", "", "", desktop, 0},                          // nothing picked yet
           Case{"0", "0", "0", desktop, 0},
           Case{"66100", "120", "45", 66100, 0x002D0078},
           Case{"abc", " 12px", "-7", desktop, 0xFFF9000C},       // garbage reads as far as it can
           Case{"-2147478988", "3", "4", high, 0x00040003},       // handles sign-extend
           Case{"4294967297", "65536", "x", 1, 0x00010000},       // wraps modulo 2^32
       }) {
    form.set_text(target_handle_field, prop::edit_text, c.handle);
    form.set_text(target_client_x_field, prop::edit_text, c.client_x);
    form.set_text(target_client_y_field, prop::edit_text, c.client_y);
    clicks.posts.clear();

    EXPECT_TRUE(writes_of(background_click_tick).empty());

    const auto p = static_cast<std::intptr_t>(static_cast<std::uintptr_t>(c.point));
    EXPECT_EQ(clicks.posts, (std::vector<Post>{{c.target, 0x0200, 2, p},
                                               {c.target, 0x0201, 1, p},
                                               {c.target, 0x0202, 0, p}}))
        << '"' << c.handle << "\" \"" << c.client_x << "\" \"" << c.client_y << '"';
    clicks.target_takes_everything(c.target);  // ready for the next click
  }
  EXPECT_TRUE(clicks.mouse_events.empty());
}

TEST_F(ClickController, BackgroundTickReadsTheFieldsAfreshEachTime) {
  clicks.windows = {500, 600};
  form.set_text(target_handle_field, prop::edit_text, "500");
  form.set_text(target_client_x_field, prop::edit_text, "1");
  form.set_text(target_client_y_field, prop::edit_text, "2");
  background_click_tick();
  form.set_text(target_handle_field, prop::edit_text, "600");
  form.set_text(target_client_x_field, prop::edit_text, "10");
  background_click_tick();
  ASSERT_EQ(clicks.posts.size(), 6u);
  EXPECT_EQ(clicks.posts[0].window, 500u);
  EXPECT_EQ(clicks.posts[0].lparam, 0x00020001);
  EXPECT_EQ(clicks.posts[3].window, 600u);
  EXPECT_EQ(clicks.posts[3].lparam, 0x0002000A);
}

// While the system refuses the clicks (a target with higher rights, a full
// queue) the status says so; it says again that clicking has started once a
// click goes through. Ticks that post nothing (the target has not taken the
// click before, the window is gone) leave it as it is, and so does every
// tick while nothing is refused.
TEST_F(ClickController, RefusedClicksAreSaidInTheStatusUntilOneGoesThrough) {
  constexpr std::uintptr_t kTarget = 66100;
  const Calls none;
  const Call refused = status("点击被目标拒绝"), started = status("自动点击已经开始");
  clicks.windows = {kTarget};
  form.set_text(target_handle_field, prop::edit_text, "66100");
  set_background(true);
  start_clicking();

  clicks.higher_rights = {kTarget};
  EXPECT_EQ(writes_of(background_click_tick), Calls{refused});
  EXPECT_EQ(writes_of(background_click_tick), none) << "said once, tried at every tick";
  EXPECT_EQ(clicks.refused_posts, 6);
  stop_clicking();
  start_clicking();
  EXPECT_EQ(writes_of(background_click_tick), Calls{refused}) << "said again after F10";

  clicks.higher_rights.clear();
  EXPECT_EQ(writes_of(background_click_tick), Calls{started});
  clicks.target_takes_everything(kTarget);
  EXPECT_EQ(writes_of(background_click_tick), none);

  // A full queue: refused, then waiting for the target, which says nothing
  // new; the first click that goes through restores the status.
  clicks.target_takes_everything(kTarget);
  clicks.queue_limit[kTarget] = 0;
  EXPECT_EQ(writes_of(background_click_tick), Calls{refused});
  EXPECT_EQ(writes_of(background_click_tick), none);
  clicks.queue_limit.erase(kTarget);
  clicks.target_takes_everything(kTarget);
  EXPECT_EQ(writes_of(background_click_tick), Calls{started});

  // Only a refusal changes the status: F11's text stays through a tick that
  // finds the target gone, and a tick that goes through leaves it too.
  stop_clicking();
  clicks.windows.clear();
  EXPECT_EQ(writes_of(background_click_tick), none);
  EXPECT_EQ(status_text(), "自动点击已经停止");
  clicks.windows = {kTarget};
  EXPECT_EQ(writes_of(background_click_tick), none);
  // 12 posted by ticks, 3 by the click that waited at the full queue.
  EXPECT_EQ(clicks.posts.size(), 15u) << "the last tick went through";
}

// Picking one of the program's own windows (its link, the main window) fills
// the fields as any pick does, but no tick posts into it: a posted click on
// the link opens the browser.
TEST_F(ClickController, NoTickClicksAWindowOfThisProgram) {
  constexpr std::uintptr_t kLink = 0x000300B6;
  clicks.windows = {kLink, kMainWindow};
  clicks.own_windows = {kLink, kMainWindow};
  set_background(true);
  start_clicking();
  for (const char* handle : {"196790", "196770"}) {  // kLink, kMainWindow
    form.set_text(target_handle_field, prop::edit_text, handle);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(writes_of(background_click_tick), Calls{}) << handle;
  }
  EXPECT_TRUE(clicks.posts.empty());
  EXPECT_EQ(clicks.answer_requests, 0);
}

TEST_F(ClickController, ForegroundTickIsOneClickAtTheCursorAndNothingElse) {
  EXPECT_TRUE(writes_of(foreground_click_tick).empty());
  EXPECT_TRUE(form.calls.empty());
  EXPECT_EQ(clicks.mouse_events, (std::vector<std::uint32_t>{0x0002, 0x0004}));
  EXPECT_TRUE(clicks.posts.empty());
}

class ClickControllerInit : public ClickController {
 protected:
  ClickControllerInit() {
    create_hotkey_table();
  }
  ~ClickControllerInit() override { release_hotkey_table(); }
  fakes::FakeHotkeyPlatform hotkeys;
};

TEST_F(ClickControllerInit, RegistersF10ThenF11OnTheMainWindow) {
  init_click_controller();

  ASSERT_EQ(hotkeys.registrations.size(), 2u);
  const auto& f10 = hotkeys.registrations[0];
  const auto& f11 = hotkeys.registrations[1];
  EXPECT_EQ(f10.window, kMainWindow);
  EXPECT_EQ(f10.modifiers, 0u);
  EXPECT_EQ(f10.key_code, 121u);
  EXPECT_EQ(f11.window, kMainWindow);
  EXPECT_EQ(f11.modifiers, 0u);
  EXPECT_EQ(f11.key_code, 122u);
  EXPECT_NE(f10.id, f11.id);

  ASSERT_EQ(g_hotkey_table.size(), 2u);
  EXPECT_EQ(g_hotkey_table[0]->identifier, "啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊");
  EXPECT_EQ(g_hotkey_table[0]->identifier.size(), 36u);
  EXPECT_EQ(g_hotkey_table[0]->callback, &start_clicking);
  EXPECT_EQ(g_hotkey_table[1]->identifier, "暗暗");
  EXPECT_EQ(g_hotkey_table[1]->callback, &stop_clicking);

  // The main window's handle is asked for once per registration.
  Calls handle_calls;
  for (const Call& call : form.calls) {
    if (call.kind == Call::handle) handle_calls.push_back(call);
  }
  EXPECT_EQ(handle_calls, (Calls{{Call::handle, main_window, 0, {}},
                                 {Call::handle, main_window, 0, {}}}));
}

TEST_F(ClickControllerInit, RegisteredHotkeysRunStartAndStop) {
  set_interval(33);
  init_click_controller();

  run_hotkey_message(kHotkeyMessage, hotkeys.delivered_wparam(0));
  EXPECT_EQ(status_text(), "自动点击已经开始");
  EXPECT_EQ(period_of(foreground_timer), 33);

  run_hotkey_message(kHotkeyMessage, hotkeys.delivered_wparam(1));
  EXPECT_EQ(status_text(), "自动点击已经停止");
  EXPECT_EQ(period_of(foreground_timer), 0);
}

TEST_F(ClickControllerInit, SetsUpSpeedLabelAndIdlePickerAndNamesATakenHotkey) {
  constexpr std::uint32_t kF10 = 121, kF11 = 122;
  struct Case {
    std::set<std::uint32_t> taken;
    const char* status;  // nullptr: the status label is not written
  };
  const Case cases[] = {
      {{}, nullptr},
      {{kF10}, "F10热键被占用"},
      {{kF11}, "F11热键被占用"},
      {{kF10, kF11}, "F10和F11被占用"},
  };
  for (const Case& c : cases) {
    release_hotkey_table();
    create_hotkey_table();
    hotkeys.taken = c.taken;
    set_interval(1);
    form.calls.clear();

    init_click_controller();

    Calls expected{write_text_of(speed_label, prop::label_caption, "当前速度：1毫秒/次"),
                   write_int_of(picker, prop::disabled, 1),
                   FakeForm::write_of(picker, prop::mouse_pointer,
                                      Value::of_bytes(std::string(idle_pointer)))};
    if (c.status) expected.push_back(status(c.status));
    EXPECT_EQ(form.writes(), expected)
        << c.taken.size() << " taken, status " << (c.status ? c.status : "-");
    EXPECT_EQ(form.get(background_timer, prop::timer_period).integer, 0);
    EXPECT_EQ(form.get(foreground_timer, prop::timer_period).integer, 0);
  }
}

// The free key still works when the other is taken, and its status replaces
// the message.
TEST_F(ClickControllerInit, TheFreeHotkeyWorksWhenTheOtherIsTaken) {
  hotkeys.taken = {121};
  init_click_controller();
  ASSERT_EQ(g_hotkey_table.size(), 1u);
  EXPECT_EQ(status_text(), "F10热键被占用");
  run_hotkey_message(kHotkeyMessage, hotkeys.delivered_wparam(1));
  EXPECT_EQ(status_text(), "自动点击已经停止");
}

// While another program holds F10 or F11, the key is tried again at most
// once a second by the tick and at once when the window is activated; the
// status names exactly the keys still taken, and a warning that F10's or
// F11's text replaced comes back at the next try.
TEST_F(ClickControllerInit, AKeyGivenUpIsTakenAndTheWarningFollowsWhatIsStillTaken) {
  hotkeys.taken = {121, 122};
  hotkeys.now_ms = 50'000;
  init_click_controller();
  EXPECT_EQ(status_text(), "F10和F11被占用");
  mirror_background_mode();  // the first try: both still taken
  EXPECT_EQ(status_text(), "F10和F11被占用");

  hotkeys.taken = {122};  // F10 given up
  hotkeys.now_ms += 999;
  mirror_background_mode();
  EXPECT_EQ(status_text(), "F10和F11被占用") << "tried again within the second";
  hotkeys.now_ms += 1;
  mirror_background_mode();
  EXPECT_EQ(status_text(), "F11热键被占用");
  ASSERT_EQ(g_hotkey_table.size(), 1u);
  EXPECT_EQ(g_hotkey_table[0]->callback, &start_clicking);
  EXPECT_TRUE(run_hotkey_message(kHotkeyMessage, hotkeys.delivered_wparam(0)));
  EXPECT_EQ(status_text(), "自动点击已经开始");
  EXPECT_EQ(period_of(foreground_timer), 1);

  // F10's text stays until the next try, then the warning comes back.
  hotkeys.now_ms += 500;
  mirror_background_mode();
  EXPECT_EQ(status_text(), "自动点击已经开始");
  hotkeys.now_ms += 500;
  mirror_background_mode();
  EXPECT_EQ(status_text(), "F11热键被占用");

  // F11 given up: the activated window takes it at once, and the warning
  // goes at the next tick.
  hotkeys.taken = {};
  EXPECT_FALSE(run_hotkey_message(6 /* WM_ACTIVATE */, 1 /* WA_ACTIVE */));
  mirror_background_mode();
  EXPECT_EQ(status_text(), "");
  ASSERT_EQ(g_hotkey_table.size(), 2u);
  EXPECT_TRUE(run_hotkey_message(kHotkeyMessage,
                                 hotkeys.delivered_wparam(hotkeys.registrations.size() - 1)));
  EXPECT_EQ(status_text(), "自动点击已经停止");
  EXPECT_EQ(period_of(foreground_timer), 0);
  hotkeys.now_ms += 5000;
  mirror_background_mode();
  EXPECT_EQ(status_text(), "自动点击已经停止") << "nothing is taken any more";
}

}  // namespace
