// The Active Accessibility object of a control the run time draws itself
// (the link, the picture box): what it says of itself comes from the form
// at each question, through accessible_facts(); where it is, its parent and
// its neighbours come from the system's standard object for the window.
// The object holds only the window's handle: once the window is gone (or
// the form), every question is answered with "disconnected".
#pragma once

#include <windows.h>
#include <oleacc.h>

namespace pelvrin::win32 {

// A new object for `hwnd` with one reference, or nullptr.
IAccessible* new_drawn_control_accessible(HWND hwnd);

// Answers WM_GETOBJECT for a drawn control: its own object for the client
// area; false for any other object, which the window leaves to the system.
bool answer_get_object(HWND hwnd, WPARAM wparam, LPARAM lparam, LRESULT& result);

// Posted to a drawn control by its object's default action, so that the
// action runs from the control's own message handling, as a click does,
// after the reader's call has returned.
inline constexpr UINT kDoDefaultActionMessage = WM_USER + 1;

}  // namespace pelvrin::win32
