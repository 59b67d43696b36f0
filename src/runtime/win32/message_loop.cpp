// Dispatching messages: the pending ones on request, and the handling of
// one message of the loop (Esc on the window closes it).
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

void translate_and_dispatch(MSG& msg) {
  Win32Form* form = Win32Form::instance();
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && form && form->alive() &&
      form->closes_on_escape()) {
    HWND main = form->main_window();
    if (msg.hwnd == main || IsChild(main, msg.hwnd)) {
      PostMessageW(main, WM_CLOSE, 0, 0);
      return;
    }
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace pelvrin::win32
