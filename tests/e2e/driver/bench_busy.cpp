// The benchmark of clicking among busy programs (run by scripts/bench-busy,
// not by ctest): each condition is run beside a control run without it, at
// the same interval and mode, in the same program, and printed as one row:
// clicks sent after F11, the F11 latency (press to the last click sent),
// the largest burst (clicks arriving less than half an interval apart) and
// the share of gaps on time (within max(1 ms, 25 %) of the interval) in the
// measured span. Nothing is asserted.
//
//   e2e_driver.exe bench-busy PELVRIN_EXE [NAME_PART]
//
// With NAME_PART, only the conditions whose name holds it run.
// A condition is one row of kConditions: a name, the interval, the mode and
// a function that makes its Disturbance (busy_runs.h).
#include <memory>
#include <string>

#include "busy_runs.h"
#include "framework.h"
#include "program_window.h"

namespace e2e {
namespace {

struct Condition {
  const char* name;
  int interval_ms;
  bool foreground;
  std::unique_ptr<Disturbance> (*make)();
};

const Condition kConditions[] = {
    {"held still 0.3 s", 1, false, [] { return stall(0.3); }},
    {"held still 2 s", 1, false, [] { return stall(2.0); }},
    {"20 ms low-level mouse hook", 1, true, [] { return slow_mouse_hook(20); }},
    {"caption drag", 5, false, caption_drag},
    {"caption drag", 1, false, caption_drag},
    {"system menu open", 5, false, system_menu},
};

std::string cells(const BusyFigures& f) {
  if (!f.started) return "not started";
  return format("%5zu %7ld %5zu %5.0f %%", f.after_f11, f.f11_latency_ms, f.largest_burst,
                f.on_time * 100);
}

void bench_busy(const CaseContext& context) {
  ProgramWindow app(context);
  say("RESULT condition                    interval mode | control: after-F11 latency-ms burst "
      "on-time | condition: after-F11 latency-ms burst on-time");
  const std::string only = context.args.empty() ? "" : utf8(context.args[0]);
  for (const Condition& c : kConditions) {
    if (std::string(c.name).find(only) == std::string::npos) continue;
    Disturbance control;
    const BusyFigures base = busy_run(context, app, c.interval_ms, c.foreground, control);
    const std::unique_ptr<Disturbance> disturbance = c.make();
    const BusyFigures under = busy_run(context, app, c.interval_ms, c.foreground, *disturbance);
    say("  %s at %d ms: control %s; under it %s", c.name, c.interval_ms, describe(base).c_str(),
        describe(under).c_str());
    say("RESULT %-28s %4d ms %-4s | %s | %s", c.name, c.interval_ms, c.foreground ? "fg" : "bg",
        cells(base).c_str(), cells(under).c_str());
  }
  app.close_and_check_exit();
}

const CaseRegistration registration{
    "bench-busy", "benchmark: clicking among busy programs, each condition beside a control run",
    &bench_busy};

}  // namespace
}  // namespace e2e
