// Owners of windows, fonts, kernel objects and loaded modules the run time
// creates. Child windows are not among them: a parent window destroys its
// children itself. Stock objects are never put in an owner. Cursors, icons
// and pictures have owners of their own (pointer_owner.h, picture_owner.h).
#pragma once

#include <windows.h>

#include "runtime/unique_handle.h"

namespace pelvrin::win32 {

struct WindowTraits {
  using Handle = HWND;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { DestroyWindow(h); }
};
struct FontTraits {
  using Handle = HFONT;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { DeleteObject(h); }
};

struct KernelObjectTraits {
  using Handle = HANDLE;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { CloseHandle(h); }
};
struct ModuleTraits {
  using Handle = HMODULE;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { FreeLibrary(h); }
};

using UniqueWindow = UniqueHandle<WindowTraits>;
using UniqueFont = UniqueHandle<FontTraits>;
using UniqueKernelObject = UniqueHandle<KernelObjectTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;

}  // namespace pelvrin::win32
