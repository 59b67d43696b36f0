// Checks of the clicks that background clicking posts to a target window
// of the driver's own: that they arrive, that each is whole and at the
// expected point, and that F11 stops them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "program_window.h"
#include "target_window.h"

namespace e2e {

// Left-button releases at `target` at point value `point`.
std::size_t releases_at(const TargetWindow& target, std::uint32_t point);

// Checks that `target` receives `at_least` left-button releases in all
// within `timeout_ms`.
bool check_clicks_arrive(const TargetWindow& target, std::size_t at_least, DWORD timeout_ms,
                         const std::string& where);
// The same within 5 s.
bool check_releases(const TargetWindow& target, std::size_t at_least, const std::string& where);

// Where a sequence of posted clicks may be cut off: at its start, when the
// messages were cleared mid-click, and at its end, when the clicks still go
// on (the rest of the last one is on its way). Flags, to be combined.
enum ClickCut : unsigned { kWholeClicksOnly = 0, kCutAtStart = 1, kCutAtEnd = 2 };

// Every message is part of a whole posted click (WM_MOUSEMOVE 2,
// WM_LBUTTONDOWN 1, WM_LBUTTONUP 0, one point value, nothing between), but
// for the cuts that `cuts` lets through, and the point values follow
// `points` in order (each may repeat, and may be skipped; never back).
// Returns the number of whole clicks at each point.
std::vector<std::size_t> check_click_sequence(const std::vector<MouseMessage>& messages,
                                              const std::vector<std::uint32_t>& points,
                                              const std::string& where, unsigned cuts);

// Presses F11, checks that the status reads 自动点击已经停止, and checks that
// nothing more arrives at `target` after what was already on its way.
void stop_and_check_quiet(const ProgramWindow& app, const TargetWindow& target);

}  // namespace e2e
