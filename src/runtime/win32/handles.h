// Owners of windows, fonts, kernel objects and loaded modules the run time
// creates. Child windows are not among them: a parent window destroys its
// children itself. Stock objects are never put in an owner. Cursors, icons
// and pictures have owners of their own (pointer_owner.h, picture_owner.h).
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/unique_handle.h"

namespace pelvrin::win32 {

using UniqueWindow = UniqueHandle<HWND, decltype(&DestroyWindow), DestroyWindow>;
using UniqueFont = UniqueHandle<HFONT, decltype(&DeleteObject), DeleteObject>;
using UniqueKernelObject = UniqueHandle<HANDLE, decltype(&CloseHandle), CloseHandle>;
using UniqueModule = UniqueHandle<HMODULE, decltype(&FreeLibrary), FreeLibrary>;

// A window handle carried as a number (in the portable code's interfaces)
// as the handle it is.
inline HWND to_hwnd(std::uintptr_t window) { return reinterpret_cast<HWND>(window); }

}  // namespace pelvrin::win32
