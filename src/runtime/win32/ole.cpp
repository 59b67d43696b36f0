// COM and OLE on the GUI thread: one owner, so that every CoInitializeEx
// and OleInitialize that succeeded is matched by its own closing call.
#include "runtime/win32/ole.h"

#include <windows.h>
#include <ole2.h>

namespace pelvrin::win32 {

namespace {

bool g_com_started = false;
bool g_ole_started = false;

}  // namespace

void ensure_com_initialised() {
  if (g_com_started || g_ole_started) return;  // OLE has started COM already
  // S_FALSE (already initialised on this thread) also counts and is closed.
  g_com_started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void ensure_ole_initialised() {
  if (!g_ole_started) g_ole_started = SUCCEEDED(OleInitialize(nullptr));
}

void end_com_and_ole() {
  if (g_ole_started) OleUninitialize();
  if (g_com_started) CoUninitialize();
  g_ole_started = g_com_started = false;
}

}  // namespace pelvrin::win32
