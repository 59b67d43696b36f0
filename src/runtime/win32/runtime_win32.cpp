// The run time's process-level services: start, exit routine, loading the
// window, the message loop, the web browser and fatal errors.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <new>
#include <string>

#include "hotkeys/hotkey_registry.h"
#include "runtime/runtime.h"
#include "runtime/text_codec.h"
#include "runtime/win32/fatal.h"
#include "runtime/win32/ole.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin {

namespace {

void (*g_exit_routine)() = nullptr;
std::unique_ptr<win32::Win32Form> g_form;
int g_quit_value = 0;
bool g_ending_fatally = false;

[[noreturn]] void end_with_error_box(const wchar_t* message);

// Memory has run out: operator new calls this instead of throwing, since
// an exception could not unwind through the system's window-procedure
// frames that lie between most allocations and the message loop.
[[noreturn]] void out_of_memory() { end_with_error_box(L"内存不足"); }

}  // namespace

void runtime_initialise() {
  std::set_new_handler(out_of_memory);
  // COM and OLE are started only when needed (ole.h).
}

void set_exit_routine(void (*routine)()) { g_exit_routine = routine; }

Form& load_window(const Layout& layout, void (*on_built)(Form&)) {
  // A window that fails half-built stays as it is until the process ends:
  // destroying it would run its closing path.
  g_form = win32::Win32Form::create(layout);
  if (!g_form || !g_form->build()) fatal_error("载入启动窗口失败");
  if (on_built) on_built(*g_form);
  g_form->dispatch_pending();
  if (g_form->alive()) g_form->raise(0, Event::created);
  if (g_form->alive()) g_form->show();
  return *g_form;
}

void run_message_loop() {
  if (!g_form || !g_form->alive()) return;
  g_quit_value = win32::run_messages_until_quit(*g_form);
}

int runtime_end() {
  // The loop can end while the window still exists (another program may
  // post the quit message to this thread): it is closed here, and its
  // closing path runs as after any other close. The exit routine comes
  // after, when no window is left to use what it releases.
  g_form.reset();
  if (void (*routine)() = g_exit_routine) {
    g_exit_routine = nullptr;  // at most once
    routine();
  }
  win32::end_com_and_ole();
  return g_quit_value;
}

void open_web_address(std::string_view address) {
  if (g_ending_fatally) return;
  // The shell may start the browser through a COM handler.
  win32::ensure_com_initialised();
  std::string a(address);
  ShellExecuteA(nullptr, "open", a.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

namespace {

// Shows the box and ends the process with -1, before or after the window
// exists. Allocates nothing, so that it serves when memory has run out.
void end_with_error_box(const wchar_t* message) {
  if (g_ending_fatally) ExitProcess(static_cast<UINT>(-1));  // a second one while the box waits
  g_ending_fatally = true;     // no event, web address or quit message from now on
  g_exit_routine = nullptr;    // a fatal error does not run it
  // The box's own loop dispatches the window's messages: the timers would
  // go on ticking and the hotkeys firing under it.
  if (win32::Win32Form* form = win32::Win32Form::instance()) form->stop_timers();
  hotkey_registry_stand_aside();
  // A quit message already waiting would end the box at once, unseen.
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  MessageBoxW(nullptr, message, L"错误", MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TASKMODAL);
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace

void fatal_error(std::string_view message) {
  const std::u16string text = cp936_to_utf16(message);
  end_with_error_box(reinterpret_cast<const wchar_t*>(text.c_str()));
}

namespace win32 {
bool ending_fatally() { return g_ending_fatally; }
void fatal_error_bad_property() { fatal_error("无效的属性号"); }
}  // namespace win32

}  // namespace pelvrin
