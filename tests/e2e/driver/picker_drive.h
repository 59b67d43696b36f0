// What the picker cases share: the target window they pick, the fields a
// pick must leave, and the check of the clicks then posted to the target.
// The drags themselves are in drag.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "drag.h"
#include "framework.h"
#include "process.h"
#include "program_window.h"
#include "target_window.h"

namespace e2e {

// What a pick of `window` at client point (x, y) must leave.
PickerFields fields_for(HWND window, const std::wstring& title, long x, long y);

// The target: a window of the driver's own, left of the centred main
// window (which spans about 377..646 x 245..523), with a title that the
// program must carry over whatever the ANSI code page.
inline const wchar_t kTargetTitle[] = L"目标窗口 target";
inline const RECT kTargetOuter{40, 60, 340, 300};
// Away from both windows, for when the pointer must disturb nobody.
inline const POINT kParking{900, 700};

// Checks each target field and coordinate label against `expected`.
void check_fields(const PickerFields& seen, const PickerFields& expected);

// A client point of the target on screen; fails the case unless the point
// lies over the target.
POINT over_target(const TargetWindow& target, POINT client);

// " [WM_MOUSEMOVE 0 1,2] ..." for messages, at most `limit` of them.
std::string list_messages(const std::vector<MouseMessage>& messages, std::size_t limit = 12);

// With the button just pressed on the picker at `from`: requires the drag
// to start (the picker takes the capture), takes the crosshair to `to`,
// client point `client` of the target, in 5 steps, and requires the fields
// to follow it there. The button stays down.
void carry_crosshair_to(const ProgramWindow& program, POINT from, POINT to, POINT client);

// F10 starts background clicking and F11 stops it: checks that every
// message the target receives in between is one of the three of a click
// (WM_MOUSEMOVE 2, WM_LBUTTONDOWN 1, WM_LBUTTONUP 0), in order, at `client`,
// that clicks arrived, and that none arrive after F11.
void check_background_clicks(TargetWindow& target, POINT client);

// The whole pick: a careful drag from the picker to client point `client`
// of the target (6 steps), the fields it must leave, and the background
// clicks that F10 then posts there (check_background_clicks).
void pick_and_check_clicks(ProgramWindow& program, TargetWindow& target, POINT client);

}  // namespace e2e
