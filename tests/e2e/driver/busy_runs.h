// Clicking among busy programs: one run of clicking under a condition (the
// program held still, another program's slow low-level mouse hook, the
// window moved by its caption, its system menu open, ...) and the figures
// it gives. The end-to-end cases check some of them with generous limits;
// the benchmark (bench-busy, scripts/bench-busy) prints them beside a
// control run without the condition.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

#include "framework.h"
#include "program_window.h"
#include "target_window.h"

namespace e2e {

// What a condition works with during a run.
struct BusyRun {
  const CaseContext& context;
  ProgramWindow& app;
  TargetWindow& counter;
};

// A condition: begin() before F10, during() while the clicks go on (the
// measured span), end() after F11 and the last click. The default does
// nothing: the control run.
class Disturbance {
 public:
  virtual ~Disturbance() = default;
  virtual void begin(BusyRun&) {}
  virtual void during(BusyRun&) { pump_for(1000); }
  virtual void end(BusyRun&) {}
};

std::unique_ptr<Disturbance> stall(double seconds);        // SIGSTOP, then SIGCONT
std::unique_ptr<Disturbance> slow_mouse_hook(int delay_ms);  // another program's hook
std::unique_ptr<Disturbance> caption_drag();               // the system's move loop
std::unique_ptr<Disturbance> system_menu();                // the system menu's loop

struct BusyFigures {
  bool started = false;
  std::size_t clicks = 0;         // in the measured span
  std::size_t after_f11 = 0;      // sent after the F11 press (by message time)
  long f11_latency_ms = 0;        // from the F11 press to the last click sent (0: none after)
  std::size_t largest_burst = 0;  // the longest run of clicks arriving less than half an
                                  // interval apart, in the measured span
  double on_time = 0;             // share of the gaps (message times) within max(1 ms, 25 %)
                                  // of the interval, in the measured span
};

// One run: clicking at `interval_ms` into a window of the driver's own (at
// the cursor when `foreground`, else posted to it), the condition around
// it, then F11. The program must be idle and stopped before.
BusyFigures busy_run(const CaseContext& context, ProgramWindow& app, int interval_ms,
                     bool foreground, Disturbance& disturbance);

std::string describe(const BusyFigures& f);

// Whether the thread of `window` runs the system's move or size loop.
bool in_move_loop(HWND window);
// A point on the window's caption (away from its buttons).
POINT caption_point(HWND window);

}  // namespace e2e
