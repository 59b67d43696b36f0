// Reading pixels off the screen: an area's pixels, how much of it is not
// white, which standard icon a window shows, and the ink of text: its
// colour, and how far it reaches, compared with the same text drawn here in
// a known font.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// The pixels of `area` (screen coordinates) as 0xRRGGBB values, row by row
// from the top; empty for an empty area.
std::vector<std::uint32_t> screen_pixels(const RECT& area);

struct StandardIcon {
  LPCWSTR id;          // IDI_HAND, IDI_EXCLAMATION, IDI_ASTERISK, IDI_QUESTION; nullptr if none
  const char* name;
  double match;        // share of the icon's opaque pixels found on screen
};

// Compares the screen at `area` (screen coordinates, the icon drawn at its
// top-left corner, give or take two pixels) with the system's standard
// message-box icons and returns the one that matches best; its id is
// nullptr when even that one matches less than 90% of its pixels.
StandardIcon identify_standard_icon(const RECT& area);

// How many pixels of `area` (screen coordinates) are not white.
int non_white_pixels(const RECT& area);

// Pixels of `area` (screen coordinates) within `tolerance` of `colour` in
// each of red, green and blue. Text drawn in a colour leaves at least its
// fully covered pixels in that colour; the edges are blends with the
// background.
int pixels_near(const RECT& area, COLORREF colour, int tolerance);

// The ink of text on a plain background: the pixels that differ from the
// background by more than a faint edge, and the box around them (relative
// to the area's top-left corner; empty when there is no ink).
struct Ink {
  int pixels = 0;
  RECT box{0, 0, 0, 0};
};
std::string describe(const Ink& ink);

// The ink on screen in `area`, on `background`.
Ink ink_on_screen(const RECT& area, COLORREF background);

// Text drawn here with DrawTextW(`format`) in `font` and `colour` on
// `background`, in a box of `width` x `height`: how a control's text
// would look in that font and colour.
struct TextDrawing {
  std::wstring text;
  LOGFONTW font;
  UINT format;
  COLORREF colour, background;
  int width, height;
};

// The ink of the drawing in its left `measured_width` columns (what of the
// box shows on screen).
Ink ink_of_text(const TextDrawing& drawing, int measured_width);

// How many of the drawing's ink pixels the screen shows alike (within 24
// in each channel) at the same place, the drawing's box put at the
// top-left corner of `area` and measured across the area's width.
int ink_pixels_alike(const RECT& area, const TextDrawing& drawing);

}  // namespace e2e
