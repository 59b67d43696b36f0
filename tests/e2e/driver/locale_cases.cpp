// What a user on a system of another language sees, run in an environment
// made under that locale: the window's caption read by another program
// (through the window's own procedure and as the system keeps it) while
// the program is used, the system menu's 关闭(C) key, and Chinese labels
// drawn with real glyphs rather than empty boxes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "drag.h"
#include "framework.h"
#include "picker_drive.h"
#include "process.h"
#include "program_window.h"
#include "screen_capture.h"
#include "target_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

// The main window's caption both ways another program reads it, and the
// status label's text.
void check_texts(HWND main, const char* when, const std::wstring& status) {
  check_equal(caption_of(main), kMainCaption,
              format("%s: the caption as the system keeps it (GetWindowTextW)", when));
  check_equal(text_of(main), kMainCaption,
              format("%s: the caption through the window's procedure (WM_GETTEXT)", when));
  check_equal(text_of(control(main, ids::kStatus)), status, format("%s: 标签7", when));
}

void captions_case(const CaseContext& context) {
  ProgramWindow program(context);
  HWND main = program.main();
  HWND status = control(main, ids::kStatus);
  check_texts(main, "after the start", L"");
  // Background mode with no target: F10 posts its clicks to the desktop
  // window instead of clicking wherever the cursor is.
  program.set_background(true);

  press_key(VK_F10);
  check(wait_until(3000, [&] { return text_of(status) == kStatusStarted; }),
        "F10: the status reads 自动点击已经开始");
  check_texts(main, "after F10", kStatusStarted);
  press_key(VK_F11);
  check(wait_until(3000, [&] { return text_of(status) == kStatusStopped; }),
        "F11: the status reads 自动点击已经停止");
  check_texts(main, "after F11", kStatusStopped);

  TargetWindow target(kTargetTitle, kTargetOuter);
  const POINT client{120, 45};
  drag_picker(program, over_target(target, client), 6);
  check_fields(program.fields(), fields_for(target.handle(), kTargetTitle, client.x, client.y));
  check_texts(main, "after a drag", kStatusStopped);
  check_equal(text_of(control(main, ids::kBackgroundBox)), kBackgroundOn,
              "after a drag: 选择框1");
  program.close_and_check_exit();
}

// The window menu's item 关闭(C): with the menu open, C closes the window.
// Argument "keys": the menu opened with Alt+Space; "icon": with a click on
// the icon at the left of the title bar.
void system_menu_case(const CaseContext& context) {
  const std::wstring how = context.args.empty() ? L"" : context.args[0];
  require(how == L"keys" || how == L"icon", "the way to open the menu is named: keys or icon");
  Started program = start_program(context.program);
  HWND main = program.main;
  require(focus_window(main) != nullptr && GetForegroundWindow() == main,
          "the main window is in the foreground");

  auto menu_open = [&] {
    for (HWND w : top_level_windows(program.process.id()))
      if (IsWindowVisible(w) && class_of(w) == L"#32768") return true;
    return false;
  };
  bool open = false;
  if (how == L"keys") {
    say("-- Alt+Space");
    press_key_with(VK_MENU, VK_SPACE);
    open = wait_until(5000, menu_open) && (pump_for(300), menu_open());
  } else {
    RECT outer{};
    GetWindowRect(main, &outer);
    const POINT icon{outer.left + GetSystemMetrics(SM_CXFIXEDFRAME) + GetSystemMetrics(SM_CXSMICON) / 2 + 1,
                     outer.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    const LRESULT hit = send(main, WM_NCHITTEST, 0, MAKELPARAM(icon.x, icon.y));
    require(hit == HTSYSMENU, format("%ld,%ld is on the window's icon (hit test %lld)", icon.x,
                                     icon.y, static_cast<long long>(hit)));
    say("-- a click on the icon at %ld,%ld", icon.x, icon.y);
    require(move_cursor_to(icon), "the cursor is on the icon");
    left_down();
    pump_for(50);
    left_up();
    open = wait_until(5000, menu_open) && (pump_for(300), menu_open());
  }
  require(open, "the window menu is open");
  say("-- C");
  press_key('C');
  program.process.expect_exit(10000, 0, "after C in the window menu");
}

// ---------------------------------------------------------------------------
// Glyphs

// Ink: pixels clearly unlike the label's background (its most common
// colour).
class InkMap {
 public:
  InkMap(const std::vector<std::uint32_t>& pixels, int width, int height)
      : width_(width), height_(height), ink_(pixels.size()) {
    std::uint32_t background = 0;
    std::size_t best = 0;
    for (std::uint32_t candidate : pixels) {
      std::size_t n = 0;
      for (std::uint32_t p : pixels) n += p == candidate;
      if (n > best) best = n, background = candidate;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      int distance = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((pixels[i] >> shift) & 0xFF) -
                      static_cast<int>((background >> shift) & 0xFF);
        distance += d < 0 ? -d : d;
      }
      ink_[i] = distance > 120;
    }
  }
  int width() const { return width_; }
  int height() const { return height_; }
  bool at(int x, int y) const { return ink_[static_cast<std::size_t>(y) * width_ + x]; }
  std::string picture() const {
    std::string s;
    for (int y = 0; y < height_; ++y) {
      s += "    ";
      for (int x = 0; x < width_; ++x) s += at(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }

 private:
  int width_, height_;
  std::vector<bool> ink_;
};

// A run of inked columns with blank columns either side, within the first
// line of text (the first run of inked rows): one glyph or a part of one. An empty box (what a font without the character draws) has
// a character's size and nothing in the middle half of its box; a real
// glyph of these labels has ink there.
struct Blob {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
  bool empty_box = false;
  bool ink_in_middle = false;
};

std::vector<Blob> blobs_of(const InkMap& ink) {
  std::vector<Blob> blobs;
  auto row_inked = [&](int y) {
    for (int x = 0; x < ink.width(); ++x)
      if (ink.at(x, y)) return true;
    return false;
  };
  int line_top = 0;
  while (line_top < ink.height() && !row_inked(line_top)) ++line_top;
  int line_bottom = line_top;
  while (line_bottom < ink.height() && row_inked(line_bottom)) ++line_bottom;
  auto column_inked = [&](int x) {
    for (int y = line_top; y < line_bottom; ++y)
      if (ink.at(x, y)) return true;
    return false;
  };
  for (int x = 0; x < ink.width();) {
    if (!column_inked(x)) {
      ++x;
      continue;
    }
    Blob b;
    b.left = x;
    while (x < ink.width() && column_inked(x)) ++x;
    b.right = x - 1;
    b.top = line_bottom;
    b.bottom = -1;
    for (int y = line_top; y < line_bottom; ++y)
      for (int cx = b.left; cx <= b.right; ++cx)
        if (ink.at(cx, y)) b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
    int middle = 0;
    for (int y = b.top + h / 4; y <= b.bottom - h / 4; ++y)
      for (int cx = b.left + w / 4; cx <= b.right - w / 4; ++cx) middle += ink.at(cx, y);
    b.ink_in_middle = middle > 0;
    b.empty_box = w >= 5 && h >= 7 && middle == 0;
    blobs.push_back(b);
  }
  return blobs;
}

// Labels whose text is all Chinese, in the default GUI font and in 宋体.
struct ChineseLabel {
  int id;
  const char* name;
  const char* text;
};
const ChineseLabel kChineseLabels[] = {
    {12, "标签6 (default GUI font)", "状态："},
    {5, "标签13 (default GUI font)", "坐标"},
    {14, "标签3 (宋体, bold)", "←----勾选开启后台后将这个十字架…"},
};

void glyphs_case(const CaseContext& context) {
  Started program = start_program(context.program);
  HWND main = program.main;
  require(move_cursor_to(kParking), "the cursor is parked away from the window");
  pump_for(500);
  for (const ChineseLabel& label : kChineseLabels) {
    HWND window = control(main, label.id);
    RECT r{};
    GetWindowRect(window, &r);
    const InkMap ink(screen_pixels(r), r.right - r.left, r.bottom - r.top);
    int boxes = 0, glyphs = 0;
    for (const Blob& b : blobs_of(ink)) {
      boxes += b.empty_box;
      glyphs += b.ink_in_middle && b.bottom - b.top >= 6;
    }
    const bool ok = boxes == 0 && glyphs >= 2;
    check(ok, format("%s %s: %d empty boxes, %d glyphs with ink inside", label.name, label.text,
                     boxes, glyphs));
    if (!ok) say("  the label's ink:\n%s", ink.picture().c_str());
  }
  RECT outer{};
  GetWindowRect(main, &outer);
  request_screenshot("glyphs", outer);
  PostMessageW(main, WM_CLOSE, 0, 0);
  program.process.expect_exit(15000, 0, "after WM_CLOSE");
}

const CaseRegistration captions_registration{
    "locale-captions", "the caption reads right from outside after F10, F11 and a drag",
    &captions_case};
const CaseRegistration system_menu_registration{
    "locale-system-menu", "C in the open window menu (argument keys or icon) closes the window",
    &system_menu_case};
const CaseRegistration glyphs_registration{
    "locale-glyphs", "Chinese labels are drawn with glyphs, not empty boxes", &glyphs_case};

}  // namespace
}  // namespace e2e
