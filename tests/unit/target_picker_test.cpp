// The crosshair target picker against an in-memory form that raises the
// main window's events, and a fake of its platform calls that keeps the
// mouse capture as the system does. Both fakes feed one trace, so that the
// tests can check the order in which the picker acts on the form and on
// the platform where that order is what the user sees.

#include "picker/target_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/click_controller.h"
#include "app/cursors.h"
#include "app/main_window_layout.h"
#include "fakes/fake_click_platform.h"
#include "fakes/fake_form.h"
#include "fakes/fake_picker_platform.h"
#include "runtime/property.h"

namespace {

using namespace pelvrin;
using fakes::FakeForm;
using fakes::FakePickerPlatform;
using fakes::MainFormGuard;
using Trace = std::vector<std::string>;

constexpr std::uintptr_t kPickerHandle = 0x000A0B0C;
constexpr std::uintptr_t kNotepad = 0x00020010;
constexpr std::uintptr_t kOther = 0x00030022;

// A handle whose 32-bit value has the top bit set, widened the way the
// platform widens handles on 64-bit builds.
const std::uintptr_t kHighHandle =
    static_cast<std::uintptr_t>(static_cast<std::intptr_t>(std::int32_t{-2147478988}));

const std::string kZhong = "\xD6\xD0";  // 中 in CP936: both bytes in the lead range

using Point = FakePickerPlatform::Point;

// Names for the properties that the picker touches.
std::string property_name(ControlId c, int number) {
  static const std::map<std::pair<ControlId, int>, std::string> names{
      {{picker, prop::mouse_pointer}, "picker pointer"},
      {{picker, prop::picture}, "picker picture"},
      {{target_handle_field, prop::edit_text}, "handle field"},
      {{target_title_field, prop::edit_text}, "title field"},
      {{target_client_x_field, prop::edit_text}, "Y field"},
      {{target_client_y_field, prop::edit_text}, "X field"},
      {{client_y_label, prop::label_caption}, "label 14"},
      {{client_x_label, prop::label_caption}, "label 15"},
  };
  auto it = names.find({c, number});
  if (it != names.end()) return it->second;
  return "control " + std::to_string(c) + " property " + std::to_string(number);
}

std::string value_text(const Value& v) {
  switch (v.type) {
    case ValueType::integer:
      return std::to_string(v.integer);
    case ValueType::text:
      return "\"" + v.bytes + "\"";
    case ValueType::bytes:
      if (v.bytes == crosshair_cursor) return "<crosshair>";
      if (v.bytes == idle_pointer) return "<idle pointer>";
      if (v.bytes.empty()) return "<empty>";
      return "<" + std::to_string(v.bytes.size()) + " bytes>";
  }
  return "?";
}

std::string form_call_text(const FakeForm::Call& c) {
  switch (c.kind) {
    case FakeForm::Call::read:
      return "read " + property_name(c.control, c.number) + " -> " + value_text(c.value);
    case FakeForm::Call::write:
      return property_name(c.control, c.number) + " := " + value_text(c.value);
    case FakeForm::Call::dispatch:
      return "dispatch";
    case FakeForm::Call::handle:
      return "handle of control " + std::to_string(c.control);
    case FakeForm::Call::mouse_x:
      return "mouse_x -> " + std::to_string(c.value.integer);
    case FakeForm::Call::mouse_y:
      return "mouse_y -> " + std::to_string(c.value.integer);
  }
  return "?";
}

// Expected trace entries.
std::string set(ControlId c, int number, const Value& v) {
  return property_name(c, number) + " := " + value_text(v);
}
std::string set_bytes(ControlId c, int number, std::string_view b) {
  return set(c, number, Value::of_bytes(std::string(b)));
}

class TargetPicker : public ::testing::Test {
 protected:
  TargetPicker() {
    form.handles[picker] = kPickerHandle;
    form.events = main_window_layout().events;
  }

  // Form and platform calls merged in the order they were made.
  Trace trace() const {
    Trace out;
    std::size_t p = 0;
    for (std::size_t i = 0; i <= form.calls.size(); ++i) {
      for (; p < platform.calls.size() && platform.calls[p].at == i; ++p) {
        out.push_back(platform.calls[p].text);
      }
      if (i < form.calls.size()) out.push_back(form_call_text(form.calls[i]));
    }
    return out;
  }

  // The press on the picker, and the moves that the system sends after its
  // new pointer and its capture, handled as the message loop would before
  // the user's next input.
  void press_and_settle() {
    press_on_picker();
    form.deliver_queued();
  }

  // The user's press on the picker: the button goes down and the box hears
  // of it.
  void press_on_picker() {
    platform.set_left_button(true);
    form.raise(picker, Event::left_down);
  }

  void clear_trace() {
    form.calls.clear();
    platform.calls.clear();
  }

  void move_pointer_to(std::int32_t x, std::int32_t y) {
    form.pointer_x = x;
    form.pointer_y = y;
  }

  // Presets every target field and label, so that writes show.
  void fill_fields(const std::string& text) {
    for (ControlId c :
         {target_handle_field, target_title_field, target_client_x_field, target_client_y_field}) {
      form.set_text(c, prop::edit_text, text);
    }
    for (ControlId c : {client_y_label, client_x_label})
      form.set_text(c, prop::label_caption, text);
  }

  std::string field(ControlId c) const { return form.get(c, prop::edit_text).bytes; }
  std::string caption(ControlId c) const { return form.get(c, prop::label_caption).bytes; }

  Value picker_pointer() const { return form.get(picker, prop::mouse_pointer); }
  Value picker_picture() const { return form.get(picker, prop::picture); }
  static Value bytes(std::string_view b) { return Value::of_bytes(std::string(b)); }

  // The picker is idle: no drag, no capture held by it, the crosshair in
  // its box and the idle pointer over it.
  void expect_idle_picker() const {
    EXPECT_EQ(g_dragging, 0);
    EXPECT_NE(platform.capture(), kPickerHandle);
    EXPECT_EQ(picker_pointer(), bytes(idle_pointer));
    EXPECT_EQ(picker_picture(), bytes(crosshair_cursor));
  }

  // The writes of the picker's pointer and picture so far.
  int picker_look_writes() const {
    int n = 0;
    for (const FakeForm::Call& c : form.writes()) {
      if (c.control == picker &&
          (c.number == prop::mouse_pointer || c.number == prop::picture)) {
        ++n;
      }
    }
    return n;
  }

  // Where one background tick posts its click: the window and the lParam
  // of its first message; {0, 0} when it posts none.
  struct Posted {
    std::uintptr_t window = 0;
    std::intptr_t lparam = 0;
    bool operator==(const Posted&) const = default;
  };
  friend std::ostream& operator<<(std::ostream& os, const Posted& p) {
    return os << "window " << p.window << " lParam " << p.lparam;
  }
  static Posted tick_target(fakes::FakeClickPlatform& clicks) {
    clicks.posts.clear();
    background_click_tick();
    if (clicks.posts.empty()) return {};
    return {clicks.posts.front().window, clicks.posts.front().lparam};
  }

  FakeForm form;
  MainFormGuard guard{form};
  FakePickerPlatform platform{form};
};

// The press: the box goes blank, the crosshair becomes the pointer, both
// showing by the time pending messages are handled, and the picker holds
// the capture.
TEST_F(TargetPicker, PressBlanksTheBoxShowsTheCrosshairPointerAndCapturesThePicker) {
  bool shown_at_dispatch = false;
  form.on_dispatch = [&] {
    shown_at_dispatch = picker_pointer() == bytes(crosshair_cursor) &&
                        picker_picture() == bytes(empty_picture);
  };

  press_on_picker();

  EXPECT_EQ(g_dragging, 1);
  EXPECT_TRUE(shown_at_dispatch);
  EXPECT_EQ(picker_pointer(), bytes(crosshair_cursor));
  EXPECT_EQ(picker_picture(), bytes(empty_picture));
  EXPECT_EQ(platform.capture(), kPickerHandle);
}

// The release gives the capture back and puts the crosshair in its box,
// once: the capture loss that the release itself causes ends nothing more.
TEST_F(TargetPicker, ReleaseGivesTheCaptureBackAndPutsTheCrosshairBackOnce) {
  press_on_picker();
  form.calls.clear();

  form.raise(picker, Event::left_up);

  expect_idle_picker();
  EXPECT_EQ(platform.capture(), 0u);
  EXPECT_EQ(picker_look_writes(), 2);
}

TEST_F(TargetPicker, EndAndTrackDoNothingWhileNotDragging) {
  fill_fields("7");
  g_hover_window = kOther;
  platform.windows[{10, 20}] = kNotepad;
  move_pointer_to(10, 20);

  end_target_drag();
  track_target_drag();

  EXPECT_EQ(g_dragging, 0);
  EXPECT_EQ(g_hover_window, kOther);
  EXPECT_EQ(trace(), Trace{});
}

// Writing the crosshair pointer at the press puts the mouse where it
// already is, and the system answers with a mouse move to the same place:
// that is no movement, and a click on the crosshair picks nothing (not the
// picker itself).
TEST_F(TargetPicker, PressAndReleaseWithoutMovingChangesNoField) {
  fill_fields("7");
  platform.windows[{10, 20}] = kPickerHandle;
  move_pointer_to(10, 20);

  press_on_picker();
  form.deliver_queued();
  form.raise(picker, Event::left_up);
  form.deliver_queued();

  for (ControlId c :
       {target_handle_field, target_title_field, target_client_x_field, target_client_y_field}) {
    EXPECT_EQ(field(c), "7") << "control " << c;
  }
  EXPECT_EQ(caption(client_y_label), "7");
  EXPECT_EQ(caption(client_x_label), "7");
  EXPECT_EQ(g_hover_window, 0u);
  expect_idle_picker();
  EXPECT_EQ(platform.capture(), 0u);
}

// A quick click, or clicks posted by another program: the releases are
// already queued when the press is handled, and the press's own dispatch
// handles them. No capture may outlive them, and nothing is picked.
TEST_F(TargetPicker, ClicksWhoseReleaseIsAlreadyQueuedLeaveNoCaptureAndPickNothing) {
  for (int clicks : {1, 5}) {
    fill_fields("7");
    platform.windows[{10, 20}] = kPickerHandle;
    move_pointer_to(10, 20);
    form.queued.push_back({picker, Event::left_up});
    for (int i = 1; i < clicks; ++i) {
      form.queued.push_back({picker, Event::left_down});
      form.queued.push_back({picker, Event::left_up});
    }

    press_on_picker();
    form.deliver_queued();

    expect_idle_picker();
    EXPECT_EQ(platform.capture(), 0u) << clicks << " clicks";
    EXPECT_EQ(field(target_handle_field), "7") << clicks << " clicks";
    EXPECT_EQ(caption(client_y_label), "7") << clicks << " clicks";
  }
}

// Only a move to where the pointer already is counts as none: leaving the
// press point and coming back to it is tracked both ways.
TEST_F(TargetPicker, AMoveBackToThePressPointIsAMovement) {
  platform.windows[{10, 20}] = kPickerHandle;
  platform.windows[{420, 245}] = kNotepad;
  move_pointer_to(10, 20);
  press_on_picker();

  move_pointer_to(420, 245);
  form.raise(picker, Event::mouse_move);
  EXPECT_EQ(field(target_handle_field), std::to_string(kNotepad));
  move_pointer_to(10, 20);
  form.raise(picker, Event::mouse_move);
  EXPECT_EQ(field(target_handle_field), std::to_string(kPickerHandle));
  EXPECT_EQ(field(target_client_x_field), "10");
  EXPECT_EQ(field(target_client_y_field), "20");
}

// Once the pointer has left the press point every move is tracked, even to
// where the last one was: under Wine the cursor can stand elsewhere for a
// moment while an update reads it, and the next move at the same place
// must put the fields right.
TEST_F(TargetPicker, AfterTheFirstMovementEveryMoveIsTracked) {
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  platform.windows[{424, 249}] = kNotepad;
  press_and_settle();
  move_pointer_to(420, 245);
  platform.cursor_script = {{424, 249}, {424, 249}};
  form.raise(picker, Event::mouse_move);
  ASSERT_EQ(field(target_client_x_field), "124");

  form.raise(picker, Event::mouse_move);

  EXPECT_EQ(field(target_client_x_field), "120");
  EXPECT_EQ(field(target_client_y_field), "45");
}

// A movement describes the window under the pointer in the fields and the
// labels, and the drag goes on: the capture stays, the box stays blank.
TEST_F(TargetPicker, AMovementFillsTheFieldsAndTheDragGoesOn) {
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  platform.titles[kNotepad] = "无标题 - 记事本";
  press_on_picker();
  move_pointer_to(420, 245);

  form.raise(picker, Event::mouse_move);

  EXPECT_EQ(g_hover_window, kNotepad);
  EXPECT_EQ(field(target_handle_field), std::to_string(kNotepad));
  EXPECT_EQ(field(target_title_field), "无标题 - 记事本");
  EXPECT_EQ(field(target_client_x_field), "120");
  EXPECT_EQ(field(target_client_y_field), "45");
  EXPECT_EQ(caption(client_y_label), "45");
  EXPECT_EQ(caption(client_x_label), "120");
  EXPECT_EQ(g_dragging, 1);
  EXPECT_EQ(platform.capture(), kPickerHandle);
  EXPECT_EQ(picker_pointer(), bytes(crosshair_cursor));
  EXPECT_EQ(picker_picture(), bytes(empty_picture));
}

// Another window takes the capture mid-drag (Alt+Tab, a window popping up,
// Space on the check box): the drag ends as a release would, keeping what
// the last movement wrote, and leaves the new holder its capture. Later
// hovers and a late release change nothing.
TEST_F(TargetPicker, LosingTheCaptureEndsTheDragAndKeepsTheLastMovement) {
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  platform.windows[{800, 600}] = kOther;
  press_on_picker();
  move_pointer_to(420, 245);
  form.raise(picker, Event::mouse_move);

  platform.take_capture(kOther);

  expect_idle_picker();
  EXPECT_EQ(platform.capture(), kOther);
  move_pointer_to(800, 600);
  form.raise(picker, Event::mouse_move);
  form.raise(picker, Event::left_up);
  form.deliver_queued();
  EXPECT_EQ(platform.capture(), kOther);
  EXPECT_EQ(field(target_handle_field), std::to_string(kNotepad));
  EXPECT_EQ(field(target_client_x_field), "120");
  EXPECT_EQ(field(target_client_y_field), "45");
  EXPECT_EQ(g_hover_window, kNotepad);
}

// Unticking background mode mid-drag disables the picker; disabling a
// window cancels its capture (WM_CANCELMODE), and that loss still ends the
// drag although a disabled control raises none of its mouse events.
TEST_F(TargetPicker, ADisabledPickerThatLosesTheCaptureStillEndsItsDrag) {
  press_on_picker();
  form.set_int(picker, prop::disabled, 1);

  platform.take_capture(0);

  expect_idle_picker();
}

struct MoveCase {
  const char* what;
  Point pointer;
  std::uintptr_t window;  // under the pointer, 0 for none
  Point client_origin;
  std::string handle, x, y;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

class TargetPickerMoves : public TargetPicker, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TargetPickerMoves, FieldsDescribeTheWindowAndClientPointUnderThePointer) {
  const MoveCase& c = GetParam();
  if (c.window != 0) {
    platform.windows[c.pointer] = c.window;
    platform.client_origins[c.window] = c.client_origin;
    platform.titles[c.window] = "Target";
  }
  fill_fields("stale");
  press_and_settle();
  move_pointer_to(c.pointer.x, c.pointer.y);

  track_target_drag();

  EXPECT_EQ(g_hover_window, c.window);
  EXPECT_EQ(field(target_handle_field), c.handle);
  EXPECT_EQ(field(target_title_field), c.window != 0 ? "Target" : "");
  EXPECT_EQ(field(target_client_x_field), c.x);
  EXPECT_EQ(field(target_client_y_field), c.y);
  EXPECT_EQ(caption(client_y_label), c.y);
  EXPECT_EQ(caption(client_x_label), c.x);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetPickerMoves,
    ::testing::Values(
        MoveCase{"inside the client area", {420, 245}, kNotepad, {300, 200}, "131088", "120", "45"},
        MoveCase{"no window: client is screen", {1500, 900}, 0, {}, "0", "1500", "900"},
        MoveCase{"no window, left of the primary screen", {-40, -7}, 0, {}, "0", "-40", "-7"},
        MoveCase{"title bar", {350, 180}, kNotepad, {300, 200}, "131088", "50", "-20"},
        MoveCase{"left frame of the title bar", {297, 185}, kNotepad, {300, 200}, "131088", "-3",
                 "-15"},
        MoveCase{"right of and below the client area", {1000, 900}, kNotepad, {300, 200},
                 "131088", "700", "700"},
        MoveCase{"window on a screen left of the primary", {-150, 40}, kOther, {-600, 60},
                 "196642", "450", "-20"},
        MoveCase{"handle with the top bit set", {5, 6}, kHighHandle, {1, 2}, "-2147478988", "4",
                 "4"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

struct TitleCase {
  const char* what;
  std::string title;
  std::string expected;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.what; }

class TargetPickerTitles : public TargetPicker, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TargetPickerTitles, TitleIsCutTo255BytesOfWholeCharacters) {
  const TitleCase& c = GetParam();
  platform.windows[{10, 20}] = kNotepad;
  platform.titles[kNotepad] = c.title;
  press_and_settle();
  move_pointer_to(10, 20);

  track_target_drag();

  const std::string written = field(target_title_field);
  EXPECT_EQ(written.size(), c.expected.size());
  EXPECT_EQ(written, c.expected);
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetPickerTitles,
    ::testing::Values(
        TitleCase{"empty", "", ""},
        TitleCase{"short", "记事本", "记事本"},
        TitleCase{"exactly_255", std::string(255, 'a'), std::string(255, 'a')},
        TitleCase{"300_single_bytes", std::string(300, 'a'), std::string(255, 'a')},
        // Byte 255 would be the lead byte of 中: the character goes whole.
        TitleCase{"lead_byte_at_255", std::string(254, 'a') + kZhong + "bc",
                  std::string(254, 'a')},
        TitleCase{"double_byte_ends_at_255", std::string(253, 'a') + kZhong + "bc",
                  std::string(253, 'a') + kZhong},
        TitleCase{"all_double_byte", repeat(kZhong, 150), repeat(kZhong, 127)},
        // Byte 255 is a trail byte that looks like a lead byte: kept.
        TitleCase{"trail_byte_at_255", "a" + repeat(kZhong, 140), "a" + repeat(kZhong, 127)},
        // 0x80 and 0xFF stand alone in CP936.
        TitleCase{"single_0x80_at_255", std::string(254, 'a') + "\x80\x80\x80",
                  std::string(254, 'a') + "\x80"},
        TitleCase{"single_0xFF_at_255", std::string(254, 'a') + "\xFF\xFF",
                  std::string(254, 'a') + "\xFF"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.what); });

// The release can arrive while update_target_fields dispatches messages: it
// ends the drag there, and the update still writes all of its fields.
TEST_F(TargetPicker, ReleaseDuringTheUpdateEndsTheDragAndTheFieldsAreStillWritten) {
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  platform.titles[kNotepad] = "Notepad";
  fill_fields("stale");
  press_and_settle();
  move_pointer_to(420, 245);
  form.on_dispatch = [] { end_target_drag(); };
  clear_trace();

  track_target_drag();

  EXPECT_EQ(g_dragging, 0);
  EXPECT_EQ(form.get(picker, prop::mouse_pointer), Value::of_bytes(std::string(idle_pointer)));
  EXPECT_EQ(form.get(picker, prop::picture),
            Value::of_bytes(std::string(crosshair_cursor)));

  const Trace t = trace();
  const auto dispatch = std::find(t.begin(), t.end(), "dispatch");
  ASSERT_GE(t.end() - dispatch, 4);
  const Trace release(dispatch + 1, dispatch + 4);
  EXPECT_EQ(release, (Trace{"ReleaseCapture()",
                            set_bytes(picker, prop::mouse_pointer, idle_pointer),
                            set_bytes(picker, prop::picture, crosshair_cursor)}));
  EXPECT_EQ(std::count(t.begin(), t.end(), "ReleaseCapture()"), 1);

  EXPECT_EQ(field(target_handle_field), std::to_string(kNotepad));
  EXPECT_EQ(field(target_title_field), "Notepad");
  EXPECT_EQ(field(target_client_x_field), "120");
  EXPECT_EQ(field(target_client_y_field), "45");
  EXPECT_EQ(caption(client_y_label), "45");
  EXPECT_EQ(caption(client_x_label), "120");

  // The drag is over: a later movement changes nothing.
  form.on_dispatch = nullptr;
  move_pointer_to(10, 10);
  clear_trace();
  track_target_drag();
  EXPECT_EQ(trace(), Trace{});
}

// A further movement handled during the dispatch leaves the fields describing
// the latest position: the outer update reads the hovered window and the
// pointer afresh after the dispatch.
TEST_F(TargetPicker, MovementDuringTheUpdateLeavesTheLatestPosition) {
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  platform.titles[kNotepad] = "Notepad";
  platform.windows[{800, 600}] = kOther;
  platform.client_origins[kOther] = {700, 550};
  platform.titles[kOther] = "Other";
  press_and_settle();
  move_pointer_to(420, 245);
  int nested = 0;
  form.on_dispatch = [&] {
    if (nested++ > 0) return;
    move_pointer_to(800, 600);
    track_target_drag();
  };

  track_target_drag();

  EXPECT_EQ(g_hover_window, kOther);
  EXPECT_EQ(field(target_handle_field), std::to_string(kOther));
  EXPECT_EQ(field(target_title_field), "Other");
  EXPECT_EQ(field(target_client_x_field), "100");
  EXPECT_EQ(field(target_client_y_field), "50");
  EXPECT_EQ(caption(client_y_label), "50");
  EXPECT_EQ(caption(client_x_label), "100");
}

// Handle and title come from the lookup at the movement; the coordinates are
// relative to the window found at the cursor after the dispatch, and use the
// cursor as read last.
TEST_F(TargetPicker, CoordinatesFollowTheSecondLookupAndTheLastCursorReading) {
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  platform.titles[kNotepad] = "Notepad";
  platform.windows[{800, 600}] = kOther;
  platform.client_origins[kOther] = {700, 550};
  press_and_settle();
  move_pointer_to(420, 245);
  // The pointer has gone on to the other window by the time of the lookup,
  // and a little further by the second reading.
  platform.cursor_script = {{800, 600}, {805, 611}};

  track_target_drag();

  EXPECT_EQ(g_hover_window, kNotepad);
  EXPECT_EQ(field(target_handle_field), std::to_string(kNotepad));
  EXPECT_EQ(field(target_title_field), "Notepad");
  EXPECT_EQ(field(target_client_x_field), "105");
  EXPECT_EQ(field(target_client_y_field), "61");
}

// Re-picking while background clicking runs: the fields follow the
// crosshair, but every tick until the release clicks the target of the last
// finished pick, not the windows the crosshair passes over (the picker box
// itself first of all); from the first tick after the release the new
// target gets the clicks.
TEST_F(TargetPicker, ClicksKeepGoingToTheLastPickUntilTheRelease) {
  constexpr std::uintptr_t kTargetA = 0x00040030;
  fakes::FakeClickPlatform clicks;
  clicks.windows = {kTargetA, kNotepad, kOther, kPickerHandle};
  form.set_text(target_handle_field, prop::edit_text, std::to_string(kTargetA));
  form.set_text(target_client_x_field, prop::edit_text, "7");
  form.set_text(target_client_y_field, prop::edit_text, "9");
  platform.windows[{10, 20}] = kPickerHandle;
  platform.windows[{11, 21}] = kPickerHandle;
  platform.windows[{800, 600}] = kOther;
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  move_pointer_to(10, 20);
  // The target each tick clicks, 0 for none.
  auto tick = [&] { return tick_target(clicks).window; };
  ASSERT_EQ(tick(), kTargetA);

  press_on_picker();
  EXPECT_EQ(tick(), kTargetA) << "just after the press";
  move_pointer_to(11, 21);
  form.raise(picker, Event::mouse_move);
  ASSERT_EQ(field(target_handle_field), std::to_string(kPickerHandle));
  EXPECT_EQ(tick(), kTargetA) << "over the picker box";
  move_pointer_to(800, 600);
  form.raise(picker, Event::mouse_move);
  EXPECT_EQ(tick(), kTargetA) << "over a window on the way";
  move_pointer_to(420, 245);
  form.raise(picker, Event::mouse_move);
  EXPECT_EQ(tick_target(clicks), (Posted{kTargetA, 7 + 65536 * 9}))
      << "over the new target, button still down";

  form.raise(picker, Event::left_up);
  EXPECT_EQ(tick_target(clicks), (Posted{kNotepad, 120 + 65536 * 45})) << "after the release";
}

// A drag that ends over the crosshair box leaves the box's own handle in
// the fields: a click posted there would start a drag of its own, so none
// is.
TEST_F(TargetPicker, NoClickGoesIntoThePickerBox) {
  fakes::FakeClickPlatform clicks;
  clicks.windows = {kPickerHandle};
  platform.windows[{10, 20}] = kPickerHandle;
  press_on_picker();
  move_pointer_to(10, 20);
  form.raise(picker, Event::mouse_move);
  form.raise(picker, Event::left_up);
  ASSERT_EQ(field(target_handle_field), std::to_string(kPickerHandle));

  background_click_tick();

  EXPECT_TRUE(clicks.posts.empty());
  EXPECT_EQ(g_dragging, 0);
}

// After a drag that moved and ended, a click on the crosshair that does not
// move (the system's own moves after the new pointer and the capture land
// where the pointer is) picks nothing: the fields keep the earlier pick and
// the clicks keep going there.
TEST_F(TargetPicker, AClickWithoutMovingAfterAFinishedPickKeepsThatPick) {
  fakes::FakeClickPlatform clicks;
  clicks.windows = {kNotepad, kPickerHandle};
  platform.windows[{10, 20}] = kPickerHandle;
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  platform.titles[kNotepad] = "Notepad";
  platform.move_to(10, 20);
  platform.press_left();
  platform.move_to(420, 245);
  platform.release_left();
  form.deliver_queued();
  ASSERT_EQ(field(target_handle_field), std::to_string(kNotepad));
  ASSERT_EQ(tick_target(clicks), (Posted{kNotepad, 120 + 65536 * 45}));

  platform.move_to(10, 20);
  form.deliver_queued();
  platform.press_left();
  form.deliver_queued();
  EXPECT_EQ(tick_target(clicks), (Posted{kNotepad, 120 + 65536 * 45})) << "button down";
  platform.release_left();
  form.deliver_queued();

  EXPECT_EQ(field(target_handle_field), std::to_string(kNotepad));
  EXPECT_EQ(field(target_title_field), "Notepad");
  EXPECT_EQ(field(target_client_x_field), "120");
  EXPECT_EQ(field(target_client_y_field), "45");
  EXPECT_EQ(caption(client_x_label), "120");
  EXPECT_EQ(caption(client_y_label), "45");
  expect_idle_picker();
  EXPECT_EQ(tick_target(clicks), (Posted{kNotepad, 120 + 65536 * 45})) << "after the release";
}

// A second press while a drag goes on (a release the picker never saw,
// or a press that another program posts) leaves the target held at the
// first press: the clicks do not follow the crosshair before a release.
TEST_F(TargetPicker, ASecondPressDuringADragKeepsTheTargetHeldAtTheFirst) {
  constexpr std::uintptr_t kTargetA = 0x00040030;
  fakes::FakeClickPlatform clicks;
  clicks.windows = {kTargetA, kNotepad, kPickerHandle};
  form.set_text(target_handle_field, prop::edit_text, std::to_string(kTargetA));
  form.set_text(target_client_x_field, prop::edit_text, "7");
  form.set_text(target_client_y_field, prop::edit_text, "9");
  platform.windows[{10, 20}] = kPickerHandle;
  platform.windows[{420, 245}] = kNotepad;
  platform.client_origins[kNotepad] = {300, 200};
  platform.move_to(10, 20);
  platform.press_left();
  platform.move_to(420, 245);
  ASSERT_EQ(field(target_handle_field), std::to_string(kNotepad));

  press_on_picker();
  form.deliver_queued();

  EXPECT_EQ(tick_target(clicks), (Posted{kTargetA, 7 + 65536 * 9}));
  platform.windows[{421, 245}] = kNotepad;
  platform.move_to(421, 245);
  EXPECT_EQ(tick_target(clicks), (Posted{kTargetA, 7 + 65536 * 9})) << "after a further move";
  platform.release_left();
  EXPECT_EQ(tick_target(clicks), (Posted{kNotepad, 121 + 65536 * 45})) << "after the release";
}


// Every way the mouse can leave a drag without a release reaching the box
// ends the drag as a lost capture does: the fields keep what the last
// movement wrote, the box holds no capture, the crosshair is back, and
// later moves with the button up (over the program itself, too) change
// nothing.
TEST_F(TargetPicker, ADragThatLosesTheMouseEndsAndLaterHoversPickNothing) {
  struct Case {
    const char* what;
    void (*lose)(FakePickerPlatform&);
    bool heard;  // the picker is told: the drag ends at once
  };
  const Case cases[] = {
      {"another window takes the capture", [](FakePickerPlatform& p) { p.take_capture(kOther); },
       true},
      {"the capture goes without a message",
       [](FakePickerPlatform& p) { p.lose_capture_silently(); }, false},
      {"a menu loop takes the mouse and the release",
       [](FakePickerPlatform& p) {
         p.enter_menu_loop();
         p.release_left();
         p.leave_menu_loop();
       },
       true},
      {"the window is deactivated", [](FakePickerPlatform& p) { p.deactivate(); }, true},
      {"the button goes up and the release never arrives",
       [](FakePickerPlatform& p) { p.release_left_unseen(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_drag_state();
    platform.take_capture(0);
    if (platform.left_button_down()) platform.release_left();
    form.deliver_queued();
    constexpr std::uintptr_t kStatusHandle = 0x000A0B20;
    form.handles[status_label] = kStatusHandle;
    platform.windows[{10, 20}] = kPickerHandle;
    platform.windows[{60, 140}] = kStatusHandle;
    platform.windows[{420, 245}] = kNotepad;
    platform.client_origins[kNotepad] = {300, 200};
    platform.move_to(10, 20);
    platform.press_left();
    form.deliver_queued();
    platform.move_to(420, 245);
    ASSERT_EQ(g_dragging, 1);
    ASSERT_EQ(field(target_handle_field), std::to_string(kNotepad));

    c.lose(platform);
    if (c.heard) {
      EXPECT_EQ(g_dragging, 0) << "as soon as the picker hears of it";
      EXPECT_NE(platform.capture(), kPickerHandle) << "as soon as the picker hears of it";
    }
    if (platform.left_button_down()) platform.release_left();
    // Whatever the picker hears next: a move over the program, a tick.
    platform.move_to(60, 140);
    form.raise(picker, Event::mouse_move);
    fakes::FakeClickPlatform clicks;
    clicks.windows = {kNotepad, kStatusHandle};
    background_click_tick();
    platform.move_to(10, 20);
    form.deliver_queued();

    expect_idle_picker();
    EXPECT_EQ(field(target_handle_field), std::to_string(kNotepad));
    EXPECT_EQ(field(target_client_x_field), "120");
    EXPECT_EQ(field(target_client_y_field), "45");
    ASSERT_FALSE(clicks.posts.empty());
    EXPECT_EQ(clicks.posts.front().window, kNotepad);
  }
}

// A press that another program posts to the box, with no button held,
// starts no drag that outlives the next thing the picker hears: the capture
// goes back and no move changes the fields.
TEST_F(TargetPicker, APostedPressWithoutTheButtonLeavesNoDragBehind) {
  fill_fields("7");
  platform.windows[{10, 20}] = kPickerHandle;
  platform.windows[{420, 245}] = kNotepad;
  platform.move_to(10, 20);

  form.raise(picker, Event::left_down);
  form.deliver_queued();
  platform.move_to(420, 245);
  form.raise(picker, Event::mouse_move);

  expect_idle_picker();
  EXPECT_NE(platform.capture(), kPickerHandle);
  EXPECT_EQ(field(target_handle_field), "7");
  EXPECT_EQ(caption(client_x_label), "7");
}

}  // namespace
