// How the window looks, read off the screen: the colour and font of each
// label's text, and the hyperlink's colours, pointer and click.
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "browser_record.h"
#include "drag.h"
#include "framework.h"
#include "picker_drive.h"
#include "points.h"
#include "program_window.h"
#include "screen_capture.h"
#include "shown_pointer.h"
#include "windows_util.h"

namespace e2e {
namespace {

enum class Font { song_bold_12, default_gui };

struct LabelLook {
  int id;
  const char* name;
  COLORREF ink;
  Font font;
};

const LabelLook kLabels[] = {
    {14, "标签3", RGB(255, 0, 0), Font::song_bold_12},
    {13, "标签4", RGB(0, 128, 0), Font::song_bold_12},
    {11, "标签7", RGB(255, 0, 0), Font::default_gui},
    {4, "标签14", RGB(255, 0, 0), Font::default_gui},
    {3, "标签15", RGB(0, 0, 255), Font::default_gui},
    {5, "标签13", RGB(0, 0, 0), Font::default_gui},  // no settings of its own
};

LOGFONTW font_of(Font f) {
  LOGFONTW lf{};
  if (f == Font::default_gui) {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  } else {
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, L"宋体");
  }
  return lf;
}

const char* font_name(Font f) {
  return f == Font::song_bold_12 ? "宋体 bold 12 px" : "the default GUI font";
}

// DrawTextW's format for a static control of `style`, as the control uses.
UINT static_format(LONG style) {
  UINT format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
  if ((style & SS_TYPEMASK) == SS_RIGHT) format = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK;
  if ((style & SS_TYPEMASK) == SS_CENTER) format = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_CENTERIMAGE) format |= DT_SINGLELINE | DT_VCENTER;
  return format;
}

// The part of a control's rectangle on screen that no sibling in front of
// it covers (in this window they cover only right ends).
RECT uncovered_rect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  for (HWND w = GetWindow(window, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
    if (!IsWindowVisible(w)) continue;
    RECT front{}, overlap{};
    GetWindowRect(w, &front);
    if (IntersectRect(&overlap, &r, &front) && front.left > r.left) r.right = front.left;
  }
  return r;
}

// How far the ink on screen is from the ink of a reference drawing: the
// difference in ink pixels relative to the reference, plus that of the
// box's sides in pixels.
double ink_distance(const Ink& seen, const Ink& reference) {
  const double pixels = reference.pixels > 0
                            ? std::abs(seen.pixels - reference.pixels) / double(reference.pixels)
                            : seen.pixels;
  return pixels + (std::abs(seen.box.left - reference.box.left) +
                   std::abs(seen.box.top - reference.box.top) +
                   std::abs(seen.box.right - reference.box.right) +
                   std::abs(seen.box.bottom - reference.box.bottom)) / 4.0;
}

// What the screen shows of a label, next to its text drawn here in the
// label's colour in each of the two fonts.
struct LabelSeen {
  Ink seen, song, gui;
  int alike = 0;  // ink pixels of the drawing in the expected font that match the screen
  const Ink& expected(Font f) const { return f == Font::song_bold_12 ? song : gui; }
  const Ink& other(Font f) const { return f == Font::song_bold_12 ? gui : song; }
  bool in_font(Font f) const {
    const int height = seen.box.bottom - seen.box.top;
    const int expected_height = expected(f).box.bottom - expected(f).box.top;
    return std::abs(height - expected_height) <= 1 &&
           ink_distance(seen, expected(f)) < ink_distance(seen, other(f));
  }
  bool in_colour(Font f) const {
    return expected(f).pixels > 0 && alike >= expected(f).pixels * 9 / 10;
  }
};

LabelSeen look_at(HWND label, const LabelLook& look, const std::wstring& text) {
  const RECT area = uncovered_rect(label);
  RECT whole{};
  GetWindowRect(label, &whole);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const UINT draw_format = static_format(GetWindowLongW(label, GWL_STYLE));
  const int width = whole.right - whole.left, height = whole.bottom - whole.top;
  const int shown = area.right - area.left;
  auto drawing = [&](Font f) {
    return TextDrawing{text, font_of(f), draw_format, look.ink, face, width, height};
  };
  LabelSeen s;
  s.seen = ink_on_screen(area, face);
  s.song = ink_of_text(drawing(Font::song_bold_12), shown);
  s.gui = ink_of_text(drawing(Font::default_gui), shown);
  s.alike = ink_pixels_alike(area, drawing(look.font));
  return s;
}

// The label's text is in its font (the ink's height and reach are nearer
// to those of its text drawn here in that font than in the other), and in
// its colour (the screen shows the ink of the text drawn here in that font
// and colour, pixel for pixel, edges blended alike). Waits up to 5 s for a
// repaint still on its way.
void check_label(HWND main, const LabelLook& look) {
  HWND label = control(main, look.id);
  const std::wstring text = text_of(label);
  RECT whole{};
  GetWindowRect(label, &whole);
  const RECT area = uncovered_rect(label);
  say("-- %s (id %d) %s, on screen %s (uncovered %ld px wide)", look.name, look.id,
      quoted(text).c_str(), describe(whole).c_str(), area.right - area.left);
  LabelSeen s;
  wait_until(5000, [&] {
    s = look_at(label, look, text);
    return s.in_font(look.font) && s.in_colour(look.font);
  }, 100);
  say("  on screen: %s; drawn here in 宋体 bold 12 px: %s; in the default GUI font: %s",
      describe(s.seen).c_str(), describe(s.song).c_str(), describe(s.gui).c_str());
  const Font other = look.font == Font::song_bold_12 ? Font::default_gui : Font::song_bold_12;
  check(s.in_font(look.font),
        format("%s's text is in %s: its ink is %ld px high (%ld in that font) and nearer to that "
               "font's (distance %.2f) than to %s's (%.2f)",
               look.name, font_name(look.font), s.seen.box.bottom - s.seen.box.top,
               s.expected(look.font).box.bottom - s.expected(look.font).box.top,
               ink_distance(s.seen, s.expected(look.font)), font_name(other),
               ink_distance(s.seen, s.other(look.font))));
  check(s.in_colour(look.font),
        format("%s draws in %d,%d,%d: %d of the %d ink pixels of its text drawn so match the "
               "screen", look.name, GetRValue(look.ink), GetGValue(look.ink), GetBValue(look.ink),
               s.alike, s.expected(look.font).pixels));
}

// The colours and fonts of the labels. 标签7 is empty at start: F11 writes
// the status there first.
void label_looks_case(const CaseContext& context) {
  ProgramWindow program(context);
  require(move_cursor_to(kParking), "the cursor is parked away from the window");
  require(program.press_and_wait_status(VK_F11, kStatusStopped),
          "F11 writes the stopped status into 标签7");
  for (const LabelLook& look : kLabels) check_label(program.main(), look);
  RECT outer{};
  GetWindowRect(program.main(), &outer);
  request_screenshot("label-looks", outer);
  program.close_and_check_exit();
}

// ---------------------------------------------------------------------------

// A pixel within this of a colour in each channel is ink of that colour.
// Blends of one link colour with the button face never come this near to
// another link colour.
const int kInkTolerance = 48;

struct LinkColour {
  const char* name;
  COLORREF ink;
};
const LinkColour kLinkBlue{"blue", RGB(0, 0, 255)};
const LinkColour kLinkHover{"light blue", RGB(51, 153, 255)};
const LinkColour kLinkVisited{"dark red", RGB(128, 0, 0)};
const LinkColour kLinkColours[] = {kLinkBlue, kLinkHover, kLinkVisited};

// Waits up to 5 s for the link to be drawn in `wanted` and in none of the
// other link colours; checks that and says what was seen.
void check_link_colour(HWND link, const LinkColour& wanted, const char* when) {
  RECT area{};
  GetWindowRect(link, &area);
  std::string seen;
  auto drawn_in_wanted = [&] {
    seen.clear();
    bool only = true;
    for (const LinkColour& c : kLinkColours) {
      const int n = pixels_near(area, c.ink, kInkTolerance);
      seen += format(" %s %d", c.name, n);
      if ((c.ink == wanted.ink) != (n >= 5)) only = false;
      if (c.ink != wanted.ink && n != 0) only = false;
    }
    return only;
  };
  const bool ok = wait_until(5000, drawn_in_wanted, 50);
  check(ok, format("%s the link is drawn in %s only (pixels of each link colour:%s)", when,
                   wanted.name, seen.c_str()));
}

// The hyperlink: blue; light blue with the hand pointer while the mouse is
// over it; a click opens the home page once, after which it is dark red.
void hyperlink_case(const CaseContext& context) {
  clear_browser_record();
  ProgramWindow program(context);
  HWND link = control(program.main(), 6);
  const POINT over_link = centre_of(uncovered_rect(link));
  require(move_cursor_to(kParking), "the cursor is parked away from the window");
  check_link_colour(link, kLinkBlue, "with the mouse elsewhere");

  const HCURSOR arrow = arrow_over_label(program.main());
  require(move_cursor_to(over_link), "the cursor rests on the link");
  check_link_colour(link, kLinkHover, "with the mouse over it");
  const HCURSOR over = settled_pointer(5000, {arrow});
  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  say("  pointer over 标签6 %s, over the link %s; the system's hand (as loaded here) %s",
      describe_pointer(arrow).c_str(), describe_pointer(over).c_str(),
      describe_pointer(hand).c_str());
  check(over != nullptr && over != arrow, "over the link the pointer is not the labels' arrow");
  // Where the pictures of another process's pointers can be read (not
  // under Wine, which keeps them in the process that made them), the
  // pointer is compared with the hand; otherwise only Windows shows that
  // it is the hand and not some other pointer.
  const std::vector<unsigned char> picture = pointer_image(over);
  if (picture.empty())
    say("  (the picture of the program's pointer cannot be read here: not compared with the hand)");
  else
    check(picture == pointer_image(hand), "over the link the pointer shows the system's hand");
  check(browser_calls().empty(), "no browser call before the click");

  say("  click on the link at %ld,%ld", over_link.x, over_link.y);
  left_down();
  pump_for(50);
  left_up();
  const std::vector<BrowserCall> calls = wait_for_browser_calls(10000, 2000);
  check_one_web_address_opened(calls);

  require(move_cursor_to(kParking), "the cursor is parked away from the window");
  check_link_colour(link, kLinkVisited, "once opened, with the mouse elsewhere");

  program.close_and_check_exit();
  const std::vector<BrowserCall> all = wait_for_browser_calls(10000, 1500);
  check(all.size() == 2 && calls.size() == 1 && all[1].arguments == calls[0].arguments,
        format("closing opened the same home page once more (%zu calls in all)", all.size()));
}

const CaseRegistration label_looks_registration{
    "label-looks", "labels' text colours and fonts as drawn on the screen", &label_looks_case};
const CaseRegistration hyperlink_registration{
    "hyperlink", "the link's colours, hand pointer, and its click opening the home page once",
    &hyperlink_case};

}  // namespace
}  // namespace e2e
