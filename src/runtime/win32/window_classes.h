// The run time's own window classes: the form, the group box, the picture
// box, the hyperlink and the hidden timer windows.
#pragma once

#include <windows.h>

namespace pelvrin::win32 {

inline constexpr wchar_t kFormClass[] = L"PelvrinForm";
inline constexpr wchar_t kGroupClass[] = L"PelvrinGroupBox";
inline constexpr wchar_t kPictureClass[] = L"PelvrinPictureBox";
inline constexpr wchar_t kHyperlinkClass[] = L"PelvrinHyperlink";
inline constexpr wchar_t kTimerClass[] = L"PelvrinTimer";

// The identifier of the window timer that each timer window runs.
inline constexpr UINT_PTR kTimerId = 1000;

// Registers the classes once, with the common controls the layout uses.
bool register_window_classes();

}  // namespace pelvrin::win32
