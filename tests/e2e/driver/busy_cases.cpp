// Clicking among busy programs, judged with limits far from both the old
// figures and the goals, so that a loaded machine does not make them fail
// (the benchmark, scripts/bench-busy, prints the strict figures):
//  - after the program's process is held still for 0.3 s (a loaded machine,
//    a sleep and resume), the periods missed are dropped: before, about a
//    hundred clicks came out at once at 1 ms; now a stall gives one, and
//    only the ordinary catch-up of a late wake-up (under 50 ms) is raised;
//  - F11 is honoured at once while another program's low-level mouse hook
//    makes every click at the cursor take 20 ms: before, about 170 clicks
//    came after it, for 7 s.
#include <memory>

#include "busy_runs.h"
#include "framework.h"
#include "program_window.h"

namespace e2e {
namespace {

// One run under the condition, printed; clicks must start and go on.
BusyFigures measured(const CaseContext& context, ProgramWindow& app, const char* what,
                     int interval_ms, bool foreground,
                     const std::unique_ptr<Disturbance>& disturbance) {
  const BusyFigures f = busy_run(context, app, interval_ms, foreground, *disturbance);
  say("  %s at %d ms: %s", what, interval_ms, describe(f).c_str());
  require(f.started, "F10 starts clicking");
  check(f.clicks > 0, format("clicks go on under the condition (%s)", what));
  return f;
}

void no_burst_after_a_stall(const CaseContext& context) {
  ProgramWindow app(context);
  const BusyFigures f = measured(context, app, "held still 0.3 s", 1, false, stall(0.3));
  check(f.largest_burst <= 60,
        format("no burst of the periods missed at the resume: largest burst %zu clicks (the "
               "missed periods would be about 300)",
               f.largest_burst));
  app.close_and_check_exit();
}

void stop_under_a_slow_mouse_hook(const CaseContext& context) {
  ProgramWindow app(context);
  const BusyFigures f = measured(context, app, "at the cursor under a 20 ms low-level mouse hook",
                                 1, true, slow_mouse_hook(20));
  check(f.after_f11 <= 10 && f.f11_latency_ms <= 1000,
        format("F11 stops the clicks at once: %zu clicks sent after it, the last %ld ms after",
               f.after_f11, f.f11_latency_ms));
  app.close_and_check_exit();
}

const CaseRegistration stall_registration{
    "burst-after-stall", "after the process is held still, the missed periods are not clicked",
    &no_burst_after_a_stall};
const CaseRegistration hook_registration{
    "stop-under-slow-hook", "F11 stops clicking at once under another program's slow mouse hook",
    &stop_under_a_slow_mouse_hook};

}  // namespace
}  // namespace e2e
