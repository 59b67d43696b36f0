// Layout checks (what the run time refuses to build) and the main window's
// layout: what its places and stacking make of it (which controls overlap and
// which is in front, what the client area shows), kinds and parents, texts,
// looks and event bindings. Each control's place is checked on the live
// window by the E2E layout case.

#include "runtime/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/click_controller.h"
#include "app/cursors.h"
#include "app/home_page.h"
#include "app/main_window_layout.h"
#include "app/program_entry.h"
#include "picker/target_picker.h"

namespace {

using pelvrin::Align;
using pelvrin::Border;
using pelvrin::ControlLayout;
using pelvrin::Ctl;
using pelvrin::Event;
using pelvrin::EventBinding;
using pelvrin::Kind;
using pelvrin::Layout;
using pelvrin::layout_is_valid;

// ---------------------------------------------------------------------------
// layout_is_valid on a small layout: a group box, a nested group box and a
// label inside it, with events on the window and the label.

void handler_a() {}

Layout small_layout() {
  Layout l;
  l.window = pelvrin::WindowLayout{.caption = "w", .width = 100, .height = 80};
  l.controls = {
      ControlLayout{.id = 1, .name = "outer", .kind = Kind::group_box, .parent = 0, .left = 5,
                  .top = 6, .width = 90, .height = 70},
      ControlLayout{.id = 2, .name = "inner", .kind = Kind::group_box, .parent = 1, .left = 10,
                  .top = 20, .width = 50, .height = 40},
      ControlLayout{.id = 3, .name = "label", .kind = Kind::label, .parent = 2, .left = 1,
                  .top = 2, .width = 10, .height = 10},
      ControlLayout{.id = 4, .name = "timer", .kind = Kind::timer, .parent = 0, .left = -3,
                  .top = -4, .width = 0, .height = 0},
  };
  l.events = {{0, Event::created, handler_a}, {3, Event::left_down, handler_a}};
  return l;
}

TEST(LayoutIsValid, AcceptsTheSmallLayout) { EXPECT_TRUE(layout_is_valid(small_layout())); }

TEST(LayoutIsValid, AcceptsTheMainWindowLayout) {
  EXPECT_TRUE(layout_is_valid(pelvrin::main_window_layout()));
}

struct Fault {
  const char* what;
  std::function<void(Layout&)> make;
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

class LayoutIsValidRefuses : public ::testing::TestWithParam<Fault> {};

TEST_P(LayoutIsValidRefuses, Fault) {
  Layout l = small_layout();
  GetParam().make(l);
  EXPECT_FALSE(layout_is_valid(l));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutIsValidRefuses,
    ::testing::Values(
        Fault{"id one past its position", [](Layout& l) { l.controls[2].id = 4; }},
        Fault{"id 0 on the first control", [](Layout& l) { l.controls[0].id = 0; }},
        Fault{"two controls swapped", [](Layout& l) { std::swap(l.controls[1], l.controls[2]); }},
        Fault{"parent after the child",
              [](Layout& l) {
                l.controls.push_back(
                    ControlLayout{.id = 5, .name = "late", .kind = Kind::group_box});
                l.controls[2].parent = 5;
              }},
        Fault{"parent is the control itself", [](Layout& l) { l.controls[1].parent = 2; }},
        Fault{"parent that does not exist", [](Layout& l) { l.controls[2].parent = 9; }},
        Fault{"negative parent", [](Layout& l) { l.controls[2].parent = -1; }},
        Fault{"parent is a label",
              [](Layout& l) {
                l.controls[3].parent = 3;  // the timer inside the label
              }},
        Fault{"parent is a timer",
              [](Layout& l) {
                l.controls.push_back(ControlLayout{.id = 5, .name = "x", .kind = Kind::label,
                                                 .parent = 4});
              }},
        Fault{"a control of the window's kind",
              [](Layout& l) { l.controls[2].kind = Kind::window; }},
        Fault{"negative width", [](Layout& l) { l.controls[2].width = -1; }},
        Fault{"negative height", [](Layout& l) { l.controls[2].height = -1; }},
        Fault{"missing handler", [](Layout& l) { l.events[1].handler = nullptr; }},
        Fault{"missing handler on the window", [](Layout& l) { l.events[0].handler = nullptr; }},
        Fault{"event on a control past the end",
              [](Layout& l) {
                l.events.push_back({5, Event::periodic, handler_a});
              }},
        Fault{"event on a negative control",
              [](Layout& l) {
                l.events.push_back({-1, Event::periodic, handler_a});
              }},
        Fault{"zero window width", [](Layout& l) { l.window.width = 0; }},
        Fault{"zero window height", [](Layout& l) { l.window.height = 0; }},
        Fault{"negative window size", [](Layout& l) {
                l.window.width = -100;
                l.window.height = -80;
              }}));

TEST(ClientPosition, AddsTheOffsetsOfEveryEnclosingGroupBox) {
  const Layout l = small_layout();
  auto at = [&](pelvrin::ControlId id) {
    pelvrin::Point p = pelvrin::client_position(l, id);
    return std::pair{p.x, p.y};
  };
  EXPECT_EQ(at(1), (std::pair{5, 6}));
  EXPECT_EQ(at(2), (std::pair{15, 26}));
  EXPECT_EQ(at(3), (std::pair{16, 28}));
  EXPECT_EQ(at(4), (std::pair{-3, -4}));
}

// ---------------------------------------------------------------------------
// The main window's layout against the design.

const Layout& L() { return pelvrin::main_window_layout(); }

const ControlLayout* by_name(std::string_view name) {
  for (const ControlLayout& c : L().controls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The places of the controls are checked on the live window by the E2E
// layout case; here, what follows from them.

// The client area under the classic metrics: a 3-pixel fixed frame and a
// 19-pixel caption bar.
constexpr int kClientWidth = 263, kClientHeight = 253;

struct Rect {
  int left, top, right, bottom;
};

Rect client_rect(const ControlLayout& c) {
  const pelvrin::Point p = pelvrin::client_position(L(), c.id);
  return Rect{p.x, p.y, p.x + c.width, p.y + c.height};
}

bool overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool shown_on_screen(const ControlLayout& c) { return c.kind != Kind::timer && c.visible; }

// The code names controls by what they are for; the layout gives each the
// name the window is built with. The target fields are named crosswise: the
// field named Y holds the client x and the one named X the client y.
TEST(MainWindowLayout, EachRoleIsTheControlOfItsName) {
  const std::pair<Ctl, const char*> kRoles[] = {
      {Ctl::picker, "图片框_捕获鼠标"},
      {Ctl::backdrop, "分组框_窗口信息"},
      {Ctl::client_x_label, "标签15"},
      {Ctl::client_y_label, "标签14"},
      {Ctl::coordinates_caption, "标签13"},
      {Ctl::home_page_link, "超级链接框1"},
      {Ctl::home_page_caption, "标签10"},
      {Ctl::about_box, "分组框1"},
      {Ctl::about_text, "标签9"},
      {Ctl::millisecond_hint, "标签8"},
      {Ctl::status_label, "标签7"},
      {Ctl::status_caption, "标签6"},
      {Ctl::hotkeys_hint, "标签4"},
      {Ctl::picker_hint, "标签3"},
      {Ctl::mirror_timer, "时钟3"},
      {Ctl::foreground_timer, "时钟2"},
      {Ctl::background_check_box, "选择框1"},
      {Ctl::speed_label, "标签2"},
      {Ctl::interval_slider, "滑块条1"},
      {Ctl::background_timer, "时钟1"},
      {Ctl::target_client_y_field, "编辑框_X"},
      {Ctl::target_client_x_field, "编辑框_Y"},
      {Ctl::target_handle_field, "编辑框_窗口句柄"},
      {Ctl::handle_caption, "标签5"},
      {Ctl::target_title_field, "编辑框_窗口标题"},
      {Ctl::title_caption, "标签1"},
  };
  EXPECT_EQ(L().controls.size(), std::size(kRoles));
  for (const auto& [id, name] : kRoles) {
    const ControlLayout* c = L().find(id);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->name, std::string_view(name));
  }
}

// Two group boxes, thirteen labels, four edit boxes, one picture box, check
// box, slider and hyperlink, three timers; the picker and the backdrop in the
// window, the two help labels in the small group box, everything else in
// the backdrop.
TEST(MainWindowLayout, KindsAndParents) {
  std::map<Kind, int> kinds;
  for (const ControlLayout& c : L().controls) {
    ++kinds[c.kind];
    SCOPED_TRACE(std::string(c.name));
    if (c.id == Ctl::picker || c.id == Ctl::backdrop) {
      EXPECT_EQ(c.parent, Ctl::main_window);
    } else if (c.id == Ctl::about_text || c.id == Ctl::millisecond_hint) {
      EXPECT_EQ(c.parent, Ctl::about_box);
    } else {
      EXPECT_EQ(c.parent, Ctl::backdrop);
    }
  }
  const std::map<Kind, int> kWant = {
      {Kind::group_box, 2}, {Kind::label, 13},  {Kind::edit_box, 4},
      {Kind::picture_box, 1}, {Kind::check_box, 1}, {Kind::slider, 1},
      {Kind::hyperlink, 1}, {Kind::timer, 3},
  };
  EXPECT_EQ(kinds, kWant);
  const std::pair<Ctl, Kind> kKindOfRole[] = {
      {Ctl::picker, Kind::picture_box},
      {Ctl::background_check_box, Kind::check_box},
      {Ctl::interval_slider, Kind::slider},
      {Ctl::home_page_link, Kind::hyperlink},
      {Ctl::background_timer, Kind::timer},
      {Ctl::foreground_timer, Kind::timer},
      {Ctl::mirror_timer, Kind::timer},
      {Ctl::target_handle_field, Kind::edit_box},
      {Ctl::target_title_field, Kind::edit_box},
      {Ctl::target_client_x_field, Kind::edit_box},
      {Ctl::target_client_y_field, Kind::edit_box},
  };
  for (const auto& [id, kind] : kKindOfRole) {
    const ControlLayout* c = L().find(id);
    ASSERT_NE(c, nullptr) << "control " << id;
    EXPECT_EQ(c->kind, kind) << c->name;
  }
}

// Of the shown controls, exactly these sibling pairs overlap, and in each the
// first is in front (earlier in the stacking order).
TEST(MainWindowLayout, OverlappingControlsAndWhichIsInFront) {
  std::vector<std::pair<std::string_view, std::string_view>> overlapping;
  for (const ControlLayout& front : L().controls) {
    for (const ControlLayout& back : L().controls) {
      if (front.id >= back.id || front.parent != back.parent) continue;
      if (!shown_on_screen(front) || !shown_on_screen(back)) continue;
      if (overlap(client_rect(front), client_rect(back))) {
        overlapping.emplace_back(front.name, back.name);
      }
    }
  }
  const std::vector<std::pair<std::string_view, std::string_view>> kWant = {
      {"图片框_捕获鼠标", "分组框_窗口信息"},
      {"标签13", "标签4"},
      {"超级链接框1", "标签10"},
      {"超级链接框1", "分组框1"},
      {"标签9", "标签8"},  // one row: the help text's top over the line above
      {"标签7", "标签6"},
      {"选择框1", "标签2"},
  };
  EXPECT_EQ(overlapping, kWant);
}

// The backdrop reaches past every edge of the client area, so neither its
// frame nor its caption shows; the title field and its label lie wholly
// below the client area, and the handle's label straddles its lower edge.
// Of what the picker gathers, no field can be seen.
TEST(MainWindowLayout, WhatTheClientAreaShows) {
  const pelvrin::WindowLayout& w = L().window;
  ASSERT_EQ(w.width - 2 * 3, kClientWidth);
  ASSERT_EQ(w.height - 2 * 3 - 19, kClientHeight);
  const Rect client{0, 0, kClientWidth, kClientHeight};

  const Rect backdrop = client_rect(*L().find(Ctl::backdrop));
  EXPECT_LT(backdrop.left, 0);
  EXPECT_LT(backdrop.top, 0);
  EXPECT_GT(backdrop.right, kClientWidth);
  EXPECT_GT(backdrop.bottom, kClientHeight);

  std::vector<std::string_view> outside, straddling;
  for (const ControlLayout& c : L().controls) {
    if (!shown_on_screen(c) || c.id == Ctl::backdrop) continue;
    const Rect r = client_rect(c);
    if (!overlap(r, client)) {
      outside.push_back(c.name);
    } else if (r.left < 0 || r.top < 0 || r.right > kClientWidth || r.bottom > kClientHeight) {
      straddling.push_back(c.name);
    }
  }
  EXPECT_EQ(outside, (std::vector<std::string_view>{"编辑框_窗口标题", "标签1"}));
  EXPECT_EQ(straddling, std::vector<std::string_view>{"标签5"});

  for (const ControlLayout& c : L().controls) {
    if (c.kind != Kind::edit_box) continue;
    EXPECT_FALSE(shown_on_screen(c) && overlap(client_rect(c), client))
        << c.name << " can be seen";
  }
}

// Tab stops on the controls that take keys: the check box, the slider and
// the edit boxes.
TEST(MainWindowLayout, TabStopsOnTheControlsThatTakeKeys) {
  for (const ControlLayout& c : L().controls) {
    // The link too: keyboard users reach it with Tab and open it with Enter.
    const bool takes_keys = c.kind == Kind::check_box || c.kind == Kind::slider ||
                            c.kind == Kind::edit_box || c.kind == Kind::hyperlink;
    EXPECT_EQ(c.tab_stop, takes_keys) << c.name;
  }
}

TEST(MainWindowLayout, Window) {
  const pelvrin::WindowLayout& w = L().window;
  EXPECT_EQ(w.caption, std::string_view("Pelvrin（支持后台）"));
  // Client area 263 x 253 under a 3-pixel fixed frame and a 19-pixel caption.
  EXPECT_EQ(w.width - 2 * 3, 263);
  EXPECT_EQ(w.height - 2 * 3 - 19, 253);
  EXPECT_TRUE(w.centred);
  EXPECT_TRUE(w.minimize_box);
  EXPECT_TRUE(w.close_on_escape);
}

TEST(MainWindowLayout, TextsAtLoad) {
  const std::map<std::string_view, std::string_view> kTexts = {
      {"分组框_窗口信息", ""},
      {"标签15", "100"},
      {"标签14", "100"},
      {"标签13", "坐标"},
      {"分组框1", "简介"},
      {"标签9", "开启后台功能后，将十字架拖到需要点击的位置，按F10，然后就可以去做其他的事情了。"},
      {"标签8", "1秒=1000毫秒"},
      {"标签7", ""},
      {"标签6", "状态："},
      {"标签4", "F10开始  F11关闭"},
      {"标签3", "←----勾选开启后台后将这个十字架拖到你要点击的位置即可"},
      {"选择框1", "开启后台"},
      {"标签2", "当前速度："},
      {"编辑框_X", ""},
      {"编辑框_Y", ""},
      {"编辑框_窗口句柄", ""},
      {"标签5", "窗口句柄"},
      {"编辑框_窗口标题", ""},
      {"标签1", "窗口标题"},
  };
  for (const auto& [name, text] : kTexts) {
    const ControlLayout* c = by_name(name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text, text) << "control " << c->id;
  }
  // The advert and the link's caption are free, but they are there.
  EXPECT_FALSE(by_name("标签10")->text.empty());
  const ControlLayout* link = by_name("超级链接框1");
  EXPECT_FALSE(link->text.empty());
  EXPECT_FALSE(link->address.empty());
  EXPECT_EQ(link->address, pelvrin::home_page_address);
  EXPECT_EQ(link->text, pelvrin::site_of(pelvrin::home_page_address));
}

// The link shows the site of the home page that the build sets.
TEST(HomePage, LinkCaptionIsTheSiteOfTheAddress) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"https://pelvrin.example/", "pelvrin.example"},
      {"https://example.org/tools/pelvrin/", "example.org"},
      {"http://example.org:8080", "example.org:8080"},
  };
  for (const auto& [address, site] : cases) EXPECT_EQ(pelvrin::site_of(address), site) << address;
}

struct Looks {
  bool has_color = false;
  pelvrin::Rgb color{0, 0, 0};
  bool song_bold = false;
  bool wrap = false;
  Align align = Align::left;
  Border border = Border::none;
  std::int32_t pointer = 0;
};

TEST(MainWindowLayout, ColoursFontsWrappingAlignmentBordersAndPointers) {
  constexpr pelvrin::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 128, 0};
  // Everything not listed has the defaults.
  const std::map<std::string_view, Looks> kLooks = {
      {"图片框_捕获鼠标", {.border = Border::line}},
      {"标签15", {.has_color = true, .color = kBlue}},
      {"标签14", {.has_color = true, .color = kRed}},
      {"超级链接框1",
       {.has_color = true, .color = kBlue, .align = Align::center, .pointer = 32649}},
      {"标签9", {.wrap = true}},
      {"标签7", {.has_color = true, .color = kRed}},
      {"标签4", {.has_color = true, .color = kGreen, .song_bold = true}},
      {"标签3", {.has_color = true, .color = kRed, .song_bold = true, .wrap = true}},
      {"编辑框_X", {.border = Border::sunken}},
      {"编辑框_Y", {.border = Border::thin_sunken}},
      {"编辑框_窗口句柄", {.border = Border::thin_sunken}},
      {"标签5", {.align = Align::right}},
      {"编辑框_窗口标题", {.border = Border::thin_sunken}},
      {"标签1", {.align = Align::right}},
  };
  for (const ControlLayout& c : L().controls) {
    auto it = kLooks.find(c.name);
    const Looks want = it == kLooks.end() ? Looks{} : it->second;
    SCOPED_TRACE("control " + std::to_string(c.id));
    EXPECT_EQ(c.has_text_color, want.has_color);
    if (want.has_color) {
      EXPECT_EQ(c.text_color.r, want.color.r);
      EXPECT_EQ(c.text_color.g, want.color.g);
      EXPECT_EQ(c.text_color.b, want.color.b);
    }
    if (want.song_bold) {
      ASSERT_NE(c.font, nullptr);
      EXPECT_EQ(c.font->face, std::string_view("宋体"));
      EXPECT_EQ(c.font->weight, 700);
      EXPECT_EQ(c.font->height_px, 12);
    } else {
      EXPECT_EQ(c.font, nullptr);
    }
    EXPECT_EQ(c.word_wrap, want.wrap);
    EXPECT_EQ(static_cast<int>(c.align), static_cast<int>(want.align));
    EXPECT_EQ(static_cast<int>(c.border), static_cast<int>(want.border));
    EXPECT_EQ(c.pointer_code, want.pointer);
    // Only the picker has a background of its own: white.
    if (c.name == std::string_view("图片框_捕获鼠标")) {
      ASSERT_TRUE(c.has_back_color);
      EXPECT_EQ(c.back_color.r, 255);
      EXPECT_EQ(c.back_color.g, 255);
      EXPECT_EQ(c.back_color.b, 255);
    } else {
      EXPECT_FALSE(c.has_back_color);
    }
  }
}

TEST(MainWindowLayout, PickerShowsTheCrosshairCursor) {
  const ControlLayout* picker = by_name("图片框_捕获鼠标");
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->picture, pelvrin::crosshair_cursor);
  EXPECT_FALSE(pelvrin::crosshair_cursor.empty());
  for (const ControlLayout& c : L().controls) {
    if (&c != picker) {
      EXPECT_TRUE(c.picture.empty()) << "control " << c.id;
    }
  }
}

TEST(MainWindowLayout, TimersCheckBoxAndSlider) {
  EXPECT_EQ(by_name("时钟3")->value, 1);
  EXPECT_EQ(by_name("时钟2")->value, 0);
  EXPECT_EQ(by_name("时钟1")->value, 0);
  // The clicking timers keep their rhythm on the message loop's precise
  // wait; the 1 ms mirror, which runs from load to exit, stays on the
  // window timer so that idle costs no more wake-ups.
  EXPECT_TRUE(by_name("时钟1")->precise);
  EXPECT_TRUE(by_name("时钟2")->precise);
  EXPECT_FALSE(by_name("时钟3")->precise);
  EXPECT_EQ(by_name("选择框1")->value, 0);  // not ticked

  const ControlLayout* s = by_name("滑块条1");
  EXPECT_EQ(s->value, 1);
  EXPECT_EQ(s->min, 1);
  EXPECT_EQ(s->max, 30000);
  EXPECT_EQ(s->line_step, 1);
  EXPECT_EQ(s->page_step, 5);
  EXPECT_EQ(s->tick_frequency, 1);
}

TEST(MainWindowLayout, EventBindings) {
  struct Binding {
    std::string control;  // "" for the main window
    Event event;
    pelvrin::Handler handler;
    bool operator==(const Binding&) const = default;
  };
  const Binding kWant[] = {
      {"", Event::created, &pelvrin::init_click_controller},
      {"", Event::destroying, &pelvrin::open_home_page},
      {"图片框_捕获鼠标", Event::left_down, &pelvrin::begin_target_drag},
      {"图片框_捕获鼠标", Event::left_up, &pelvrin::end_target_drag},
      {"图片框_捕获鼠标", Event::mouse_move, &pelvrin::track_target_drag},
      {"图片框_捕获鼠标", Event::capture_lost, &pelvrin::cancel_target_drag},
      {"", Event::mouse_taken, &pelvrin::cancel_target_drag},
      {"滑块条1", Event::position_changed, &pelvrin::update_speed_label},
      {"时钟1", Event::periodic, &pelvrin::background_click_tick},
      {"时钟2", Event::periodic, &pelvrin::foreground_click_tick},
      {"时钟3", Event::periodic, &pelvrin::mirror_background_mode},
  };
  std::vector<Binding> got;
  for (const EventBinding& e : L().events) {
    const ControlLayout* c = L().find(e.control);
    got.push_back({e.control == 0 ? "" : c ? std::string(c->name) : "<missing>", e.event,
                   e.handler});
  }
  EXPECT_EQ(got.size(), std::size(kWant));
  for (std::size_t i = 0; i < std::size(kWant); ++i) {
    EXPECT_EQ(std::count(got.begin(), got.end(), kWant[i]), 1) << "binding " << i + 1;
  }
}

// A disabled control raises none of its mouse events, whoever sends them,
// but still hears that its mouse capture went elsewhere: disabling a
// control that holds the capture is one way to lose it.
TEST(Events, ADisabledControlRaisesOnlyWhatIsNotMouseInput) {
  using pelvrin::raised_while_disabled;
  for (Event e : {Event::left_down, Event::left_up, Event::mouse_move}) {
    EXPECT_FALSE(raised_while_disabled(e)) << static_cast<int>(e);
  }
  for (Event e : {Event::capture_lost, Event::mouse_taken, Event::created, Event::destroying,
                  Event::periodic, Event::position_changed}) {
    EXPECT_TRUE(raised_while_disabled(e)) << static_cast<int>(e);
  }
}

}  // namespace
