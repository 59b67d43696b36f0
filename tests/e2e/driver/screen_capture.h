// Reading pixels off the screen: an area's pixels, how much of it is not
// white, and which standard icon a window shows.
#pragma once

#include <windows.h>

#include <cstdint>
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

}  // namespace e2e
