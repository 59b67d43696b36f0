// The mouse pointer that the system shows, as another program sees it.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace e2e {

// The pointer shown now (GetCursorInfo). Wine takes it from the input state
// of the foreground window's thread: bring the program's window to the
// foreground first (focus_window) to see the pointer it sets.
HCURSOR shown_pointer();

// Waits up to `timeout_ms` for the shown pointer to be other than each of
// `unlike` (a pointer that shows no picture included), then for it to
// settle (the same for 300 ms), and returns it.
HCURSOR settled_pointer(DWORD timeout_ms, std::initializer_list<HCURSOR> unlike = {});

// A pointer's picture: its hotspot, mask and colour pixels, read with
// GetIconInfo; empty when they cannot be read (as for a pointer another
// process made, under some platforms).
std::vector<unsigned char> pointer_image(HCURSOR cursor);

// Brings the program's window `main` to the foreground (so that its
// pointers are the ones shown) and returns the plain arrow, as shown over
// one of its labels: the pointer the others are told apart from.
HCURSOR arrow_over_label(HWND main);

// "0x... (hidden)" and the like, for messages.
std::string describe_pointer(HCURSOR cursor);

}  // namespace e2e
