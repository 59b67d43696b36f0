// The few platform calls that the click senders make, behind an interface so
// that the senders themselves stay free of Windows. The Windows adapter is in
// clicking/win32/; tests install a recording fake.
#pragma once

#include <cstdint>

namespace pelvrin {

// What became of one posted message.
enum class PostResult {
  posted,     // it is in the queue of the window's thread
  refused,    // the system would not queue it: the window's process runs
              // with higher rights, or its queue is full
  no_window,  // the handle names no window (any more)
};

class ClickPlatform {
 public:
  virtual ~ClickPlatform() = default;

  // GetDesktopWindow: the handle of the desktop window.
  virtual std::uintptr_t desktop_window() = 0;

  // IsWindow: whether the handle names an existing window. Values that
  // PostMessageA gives a meaning of their own, such as 0xFFFF (every
  // top-level window), name none.
  virtual bool is_window(std::uintptr_t window) = 0;

  // GetWindowThreadProcessId compared with GetCurrentProcessId: whether the
  // window belongs to this very process.
  virtual bool is_own_window(std::uintptr_t window) = 0;

  // PostMessageA: queues the message for the window's thread and returns at
  // once; a failure is told apart by GetLastError.
  virtual PostResult post_message(std::uintptr_t window, std::uint32_t message,
                                  std::uintptr_t wparam, std::intptr_t lparam) = 0;

  // SendMessageCallbackW(window, WM_NULL, 0, 0, callback, cookie): asks the
  // window's thread for an answer and returns at once. The answer comes back
  // as a call of background_click_answered(cookie) on this thread, the next
  // time it looks at its messages, once the window's thread has handled the
  // WM_NULL; for a window of this thread it comes before the call returns.
  // False when the system refused the request: then no answer comes.
  virtual bool request_answer(std::uintptr_t window, std::uintptr_t cookie) = 0;

  // mouse_event(flags, 0, 0, 0, 0): one event into the input stream, at the
  // cursor's current position (no move flag is ever given).
  virtual void mouse_event(std::uint32_t flags) = 0;
};

// Installs the platform that the senders use from now on (not owned).
void set_click_platform(ClickPlatform* platform);

// The platform installed last; one must be.
ClickPlatform& click_platform();

}  // namespace pelvrin
