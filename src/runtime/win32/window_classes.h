// The run time's window classes: the form's, and each control kind's own
// (controls/: the group box, the picture box, the hyperlink and the hidden
// timer windows).
#pragma once

#include <windows.h>

namespace pelvrin::win32 {

inline constexpr wchar_t kFormClass[] = L"PelvrinForm";
// Registers the classes once, with the common controls the layout uses.
bool register_window_classes();

}  // namespace pelvrin::win32
