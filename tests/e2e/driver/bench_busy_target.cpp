// The busy-target benchmark (run by hand or by a benchmark script, not by
// ctest): background clicking at 1 ms into a window of the driver's own on
// a thread of its own, under these conditions, each measured in the same
// run as the control:
//   - control: the target takes every message at once; F11 after 2 s;
//   - busy N s: the target's thread takes no message for N s (5 and 20 by
//     default), F11 is pressed a second before it takes messages again;
//   - never recovers: the target takes no message while the clicks go on
//     for H s (30 by default); F11; then it is let go for the count.
// Printed for each: the clicks the target took after F11 (for the last
// condition: the clicks that waited in its queue), and for the control the
// clicks per second it took. Nothing is asserted.
//
//   e2e_driver.exe bench-busy-target PELVRIN_EXE [BUSY_SECONDS [HUNG_SECONDS]]
//
// BUSY_SECONDS: comma-separated (default 5,20).
#include <cstdlib>
#include <string>
#include <vector>

#include "busy_target.h"
#include "clicking_support.h"
#include "clock.h"
#include "framework.h"
#include "program_window.h"

namespace e2e {
namespace {

std::vector<int> numbers_in(const std::wstring& list) {
  std::vector<int> numbers;
  std::size_t at = 0;
  while (at < list.size()) {
    const std::size_t comma = list.find(L',', at);
    const std::wstring item = list.substr(at, comma == std::wstring::npos ? comma : comma - at);
    if (const int n = _wtoi(item.c_str()); n > 0) numbers.push_back(n);
    if (comma == std::wstring::npos) break;
    at = comma + 1;
  }
  return numbers;
}

void result(const std::string& condition, const std::string& figure) {
  say("RESULT | %s | %s |", condition.c_str(), figure.c_str());
}

void bench_busy_target(const CaseContext& context) {
  const std::vector<int> busy_seconds =
      numbers_in(context.args.size() > 0 ? context.args[0] : L"5,20");
  const int hung_seconds = context.args.size() > 1 ? _wtoi(context.args[1].c_str()) : 30;

  BusyClicking clicking(context);
  ProgramWindow& app = clicking.app;
  BusyTarget& target = clicking.target;
  say("RESULT | condition (background, 1 ms) | figure |");
  say("RESULT |---|---|");

  say("-- control: a target that takes every message, 2 s of clicking");
  start_clicking_into(app, target);
  const std::size_t before = target.releases();
  const double t0 = seconds_now();
  pump_for(2000);
  const double rate = static_cast<double>(target.releases() - before) / (seconds_now() - t0);
  const std::size_t control_after = clicks_after_stop(app, target, 1500);
  result("control: clicks/s taken", format("%.0f", rate));
  result("control: clicks after F11", format("%zu", control_after));

  for (int seconds : busy_seconds) {
    // F11 a second before the target takes messages again (1.5 s into
    // shorter spells): all the clicks of the spell are still to come.
    const DWORD before_stop = seconds > 2 ? static_cast<DWORD>(seconds - 1) * 1000 : 1500;
    say("-- busy for %d s, F11 %lu ms into it", seconds, static_cast<unsigned long>(before_stop));
    start_clicking_into(app, target);
    target.stop_taking(static_cast<DWORD>(seconds) * 1000);
    pump_for(before_stop);
    const std::size_t after = clicks_after_stop(app, target, 3000);
    result(format("busy %d s: clicks after F11", seconds), format("%zu", after));
  }

  say("-- takes no message while clicking goes on for %d s, then F11", hung_seconds);
  start_clicking_into(app, target);
  target.stop_taking(INFINITE);
  pump_for(static_cast<DWORD>(hung_seconds) * 1000);
  const bool answers = app.alive();
  const double stopped = seconds_now();
  require(app.press_and_wait_status(VK_F11, kStatusStopped), "F11: the status reads 自动点击已经停止");
  target.resume();
  // Let it take what waited, until nothing more comes for a second.
  std::size_t seen = target.releases();
  for (int i = 0; i < 120; ++i) {
    pump_for(1000);
    if (target.releases() == seen) break;
    seen = target.releases();
  }
  result(format("never recovers (%d s): clicks queued", hung_seconds),
         format("%zu", target.releases_since(stopped)));
  result("program answered while its target was hung", answers ? "yes" : "no");
  app.close_and_check_exit();
}

const CaseRegistration bench_registration{
    "bench-busy-target",
    "benchmark: clicks after F11 into a busy target, clicks queued in a hung one",
    &bench_busy_target};

}  // namespace
}  // namespace e2e
