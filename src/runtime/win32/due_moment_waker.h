// Keeping the precise timers on time while the GUI thread is inside a modal
// loop of the system (the window moved by its caption, a menu open, a
// message box): such a loop runs instead of the program's own, so nothing
// waits for the timers' due moments there, and the window timer alone
// comes only every 10 to 16 ms. A waiter thread waits on a precise
// waitable timer for the next due moment and posts a message to a hidden
// window of the GUI thread, which those loops dispatch; handling it raises
// the due events on the GUI thread, as the program's own loop would. At
// most one message is in flight: the next is posted after the handler has
// named the next due moment.
//
// The program's own loop waits for the due moments itself and keeps the
// waker resting; a window-timer tick that another loop dispatches and that
// finds precise events due (a modal loop has begun) wakes it, and the own
// loop rests it again when it next runs. While it rests, and before a
// modal loop is first seen, the thread waits on an event only and costs
// nothing.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/timer_events.h"
#include "runtime/win32/handles.h"

namespace pelvrin::win32 {

class DueMomentWaker {
 public:
  // `on_due` runs on the GUI thread when a due moment has come: it raises
  // what is due and returns the next due moment (kNoDeadline: none).
  using OnDue = std::int64_t (*)();
  explicit DueMomentWaker(OnDue on_due);
  DueMomentWaker(const DueMomentWaker&) = delete;
  DueMomentWaker& operator=(const DueMomentWaker&) = delete;
  // Ends and joins the thread.
  ~DueMomentWaker();

  // The waker of the running message loop; nullptr outside it.
  static DueMomentWaker* active() { return active_; }

  // Another loop than the program's runs: post at `due_us` (microseconds on
  // the run time's clock; kNoDeadline: rest). GUI thread only.
  void wake_at(std::int64_t due_us);
  // The program's own loop runs and waits for the due moments itself.
  void rest() { due_us_.store(kResting, std::memory_order_relaxed); }
  // The program's own loop dispatches a window-timer tick of this window
  // (nullptr: not a tick); such a tick is not a sign of a modal loop.
  void own_loop_dispatches(HWND timer_window) { own_tick_ = timer_window; }
  bool dispatched_by_own_loop(HWND timer_window) const { return own_tick_ == timer_window; }

 private:
  static constexpr std::int64_t kResting = kNoDeadline;
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static DWORD WINAPI thread_main(void* self);
  bool start();
  void run();
  void on_message();

  OnDue on_due_;
  UniqueWindow window_;          // message-only, on the GUI thread
  UniqueKernelObject changed_;   // auto-reset: due_us_ changed, or ending
  UniqueKernelObject timer_;     // the waiter's precise timer
  UniqueKernelObject thread_;
  bool start_failed_ = false;
  HWND own_tick_ = nullptr;      // GUI thread only
  std::atomic<std::int64_t> due_us_{kResting};
  std::atomic<bool> in_flight_{false};
  std::atomic<bool> ending_{false};
  static inline DueMomentWaker* active_ = nullptr;
};

}  // namespace pelvrin::win32
