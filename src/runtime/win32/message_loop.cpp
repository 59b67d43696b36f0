// The message loop, dispatching the pending messages on request, and the
// handling of one message of the loop (Esc on the window closes it; Tab and
// Shift+Tab move the focus among its tab-stop controls).
#include "runtime/win32/clock.h"
#include "runtime/win32/due_moment_waker.h"
#include "runtime/win32/precise_wait.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

void Win32Form::dispatch_pending() {
  // A handler run from this loop may ask for the pending messages again
  // (the picker does on every press and move). This loop is already
  // dispatching them and goes on as soon as that handler returns, so the
  // inner request returns at once. Nesting instead would let a steady
  // stream of such messages, such as background clicks posted to the
  // picker itself, stack one handler inside the next until the stack
  // runs out.
  if (dispatching_) return;
  dispatching_ = true;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {  // leave it for the message loop
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    translate_and_dispatch(msg);
  }
  dispatching_ = false;
}

namespace {

// The loaded window, when the message is for it or one of its controls.
HWND form_window_of(const MSG& msg) {
  Win32Form* form = Win32Form::instance();
  if (!form || !form->alive()) return nullptr;
  HWND main = form->main_window();
  return msg.hwnd == main || IsChild(main, msg.hwnd) ? main : nullptr;
}

// Keys on the window or one of its controls go through the system's dialog
// keyboard handling: Tab and Shift+Tab move the focus through the tab-stop
// controls in order (into the group boxes, which are control parents), and
// the focused control still gets the keys it wants (Space for the check
// box, the arrow keys for the slider). True when the message was handled
// (it has then been dispatched).
bool handle_dialog_keys(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  HWND main = form_window_of(msg);
  return main && IsDialogMessageW(main, &msg) != FALSE;
}

// A due moment the waker posted, handled in a modal loop: raises what is
// due and names the next due moment.
std::int64_t raise_for_waker() {
  Win32Form* form = Win32Form::instance();
  if (!form || !form->alive()) return kNoDeadline;
  form->raise_precise_timers();
  const std::int64_t wait = form->timer_wait();
  return wait == kNoDeadline ? kNoDeadline : now_microseconds() + wait;
}

}  // namespace

int run_messages_until_quit(Win32Form& form) {
  PreciseWait waiting;
  DueMomentWaker waker(raise_for_waker);  // the timers in modal loops
  MSG msg;
  for (;;) {
    waker.rest();  // this loop waits for the due moments itself
    // The precise timers are looked at between any two messages, so a
    // steady stream of messages does not hold their events back.
    form.raise_precise_timers();
    const std::int64_t wait = form.timer_wait();
    if (wait == kNoDeadline) {
      // Nothing to time: the plain wait for the next message, the cheapest
      // when idle.
      waiting.release_fine_clock();
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) return got == 0 ? static_cast<int>(msg.wParam) : 0;
      translate_and_dispatch(msg);
      continue;
    }
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      waker.own_loop_dispatches(msg.message == WM_TIMER ? msg.hwnd : nullptr);
      translate_and_dispatch(msg);
      waker.own_loop_dispatches(nullptr);
      continue;
    }
    if (wait > 0) waiting.wait(wait, form.needs_fine_clock());
  }
}

void translate_and_dispatch(MSG& msg) {
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
    HWND main = form_window_of(msg);
    // Esc while the mouse is held by a control (a drag) ends that only.
    if (main && Win32Form::instance()->end_mouse_capture()) return;
    if (main && Win32Form::instance()->closes_on_escape()) {
      PostMessageW(main, WM_CLOSE, 0, 0);
      return;
    }
  }
  if (handle_dialog_keys(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace pelvrin::win32
