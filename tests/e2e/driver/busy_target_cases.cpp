// Background clicking among busy programs, end to end: a target whose
// thread is busy for a while gets at most the one click that was already
// waiting when F11 is pressed; a target that takes no messages for good
// holds at most one click of ours; a target slower than the interval is
// clicked at its own pace, so nothing piles up behind F11; and the
// program's own link, picked as the target, is never clicked (each click
// would open the browser).
#include "browser_record.h"
#include "busy_target.h"
#include "clicking_support.h"
#include "clock.h"
#include "framework.h"
#include "program_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

void busy_target(const CaseContext& context) {
  BusyClicking clicking(context);
  ProgramWindow& app = clicking.app;
  BusyTarget& target = clicking.target;

  say("-- the target's thread is busy for 5 s; F11 is pressed 1.5 s into it");
  start_clicking_into(app, target);
  target.stop_taking(5000);
  pump_for(1500);
  check(app.alive(), "the program answers while its target is busy");
  const std::size_t after_busy = clicks_after_stop(app, target, 1500);
  check(after_busy <= 1,
        format("clicks the busy target took after F11: %zu (at most the one waiting)", after_busy));

  say("-- when the target takes messages again, F10 clicks it at the interval again");
  const std::size_t before = target.releases();
  require(app.press_and_wait_status(VK_F10, kStatusStarted), "F10: the status reads 自动点击已经开始");
  pump_for(1000);
  const std::size_t resumed = target.releases() - before;
  check(resumed >= 100, format("clicks in the second after F10: %zu (1 ms asked)", resumed));

  say("-- the target takes no messages for good (3 s of clicking at 1 ms), then F11");
  target.stop_taking(INFINITE);
  pump_for(3000);
  check(app.alive(), "the program answers while its target is hung");
  check_equal(text_of(app.status()), kStatusStarted, "the status meanwhile");
  const double stopped = seconds_now();
  require(app.press_and_wait_status(VK_F11, kStatusStopped), "F11: the status reads 自动点击已经停止");
  // Whatever it takes once it goes on was queued while it took nothing.
  target.resume();
  pump_for(1500);
  const std::size_t queued = target.releases_since(stopped);
  check(queued <= 1, format("clicks that waited in the hung target's queue: %zu (at most 1)",
                            queued));
  check_equal(target.odd_messages(), 0, "mouse messages other than whole clicks");
  app.close_and_check_exit();
}

void slow_target(const CaseContext& context) {
  BusyClicking clicking(context);
  ProgramWindow& app = clicking.app;
  BusyTarget& target = clicking.target;
  start_clicking_into(app, target);

  say("-- each left press takes the target 20 ms; clicking at 1 ms for 2 s, then F11");
  target.set_press_cost(20);
  const std::size_t before = target.releases();
  pump_for(2000);
  const std::size_t taken = target.releases() - before;
  say("  clicks taken in those 2 s: %zu (at most about 100 at 20 ms each)", taken);
  check(taken >= 10, format("the slow target keeps being clicked (%zu clicks in 2 s)", taken));
  const std::size_t after = clicks_after_stop(app, target, 1500);
  check(after <= 1, format("clicks the slow target took after F11: %zu (at most 1)", after));
  target.set_press_cost(0);
  app.close_and_check_exit();
}

void own_link_target(const CaseContext& context) {
  ProgramWindow app(context);
  HWND link = control(app.main(), 6);  // 超级链接框1
  ready_background_clicking(app, window_rect_of(link));
  app.set_interval(20);
  app.set_target(link, 10, 8);
  say("  the target fields name the program's own link, %s", utf8(handle_text(link)).c_str());
  pump_for(300);
  clear_browser_record();

  require(app.press_and_wait_status(VK_F10, kStatusStarted), "F10: the status reads 自动点击已经开始");
  pump_for(1000);
  check(app.alive(), "the program answers");
  require(app.press_and_wait_status(VK_F11, kStatusStopped), "F11: the status reads 自动点击已经停止");
  const std::vector<BrowserCall> calls = wait_for_browser_calls(3000, 500);
  check_equal(static_cast<long long>(calls.size()), 0,
              "browser openings after 1 s of clicking the own link at 20 ms");
  app.close_and_check_exit();
}

const CaseRegistration busy_registration{
    "busy-target",
    "a busy target gets at most one click after F11; a hung one holds at most one",
    &busy_target};
const CaseRegistration slow_registration{
    "slow-target", "a target slower than the interval gets no pile of clicks after F11",
    &slow_target};
const CaseRegistration own_link_registration{
    "own-link-target", "the program's own link picked as the target is never clicked",
    &own_link_target};

}  // namespace
}  // namespace e2e
