// A window of the driver's own on a thread of its own, which the driver can
// keep from taking messages (a program that is busy, or hung for good) or
// slow down (each left press takes a while), while the driver's main thread
// goes on pressing keys and reading the program. It counts the left
// releases it takes and when it took each.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "program_window.h"

namespace e2e {

class BusyTarget {
 public:
  // A visible top-level window at `outer` (screen coordinates), ready to
  // take messages when the constructor returns.
  explicit BusyTarget(const RECT& outer);
  // Lets the thread go on, closes the window and ends the thread.
  ~BusyTarget();
  BusyTarget(const BusyTarget&) = delete;
  BusyTarget& operator=(const BusyTarget&) = delete;

  HWND handle() const { return window_; }

  // The thread stops taking messages for `ms` milliseconds, or until
  // resume() when ms is INFINITE; returns once it has stopped. Messages
  // sent and posted meanwhile wait in its queue.
  void stop_taking(DWORD ms);
  void resume();
  // True while the thread takes messages.
  bool taking() const { return !stopped_.load(); }

  // From now on each left press keeps the thread busy for `ms`.
  void set_press_cost(DWORD ms) { press_cost_ms_.store(ms); }

  // Left releases taken so far, and how many of them were taken at or after
  // `since` (seconds_now()).
  std::size_t releases() const;
  std::size_t releases_since(double since) const;
  // Mouse messages other than the three of a posted click.
  long long odd_messages() const { return odd_.load(); }

 private:
  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
  void run(const RECT& outer);

  std::thread thread_;
  HWND window_ = nullptr;
  HANDLE ready_ = nullptr;    // the window exists
  HANDLE stopped_event_ = nullptr;  // the thread has stopped taking messages
  HANDLE resume_ = nullptr;   // manual reset: set while the thread may go on
  std::atomic<bool> stopped_{false};
  std::atomic<DWORD> press_cost_ms_{0};
  std::atomic<long long> odd_{0};
  mutable std::mutex mutex_;
  std::vector<double> release_times_;
};

// Background mode at 1 ms, the cursor parked: the place beside the main
// window for a target.
RECT ready_at_one_ms(const ProgramWindow& app);

// The program ready to click at 1 ms, and a busy target beside it.
struct BusyClicking {
  explicit BusyClicking(const CaseContext& context) : app(context), target(ready_at_one_ms(app)) {}
  ProgramWindow app;
  BusyTarget target;
};

// Background clicking into `target` at client point (40, 30): F10, and the
// first clicks seen arriving (the interval is the slider's).
void start_clicking_into(const ProgramWindow& app, const BusyTarget& target);

// F11, then, once the target takes messages again, the clicks it takes
// within `settle_ms`: all of them came after F11.
std::size_t clicks_after_stop(const ProgramWindow& app, const BusyTarget& target,
                              DWORD settle_ms);

}  // namespace e2e
