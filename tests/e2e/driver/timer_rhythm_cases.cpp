// The clicks' rhythm around a modal loop of the system: while the user
// moves the program's window by its caption, the system runs its own
// message loop inside the program, not the program's; clicks must keep
// their rhythm there, and after it.
//
// Background mode at 2 ms, posted to a window of the driver's own. The
// rhythm is read from the message times (when each click was posted, in
// whole milliseconds), which the receiving side's own delays do not change:
// the share of gaps on time (within max(1 ms, 25 %) of the interval, so 1 to
// 3 ms), and the share of clicks posted in the same millisecond as the one
// before (bursts). On the window timer alone (ticks at best every 10 ms)
// the clicks come in bunches of about five: about 15 % of the gaps on time
// during the move; kept on their due moments, about as many as before the
// move (80 % or more on a quiet machine). A loaded machine (other
// environments' cases running beside this one) wakes the program late and
// makes bursts of its own: the case asks only that the share during the
// move be at least half the share before it, and judges nothing when even
// before the move fewer than half the gaps are on time. How evenly the
// clicks come is the benchmark's business (scripts/bench-busy).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "busy_runs.h"
#include "clicking_support.h"
#include "clock.h"
#include "drag.h"
#include "framework.h"
#include "program_window.h"
#include "target_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

constexpr int kInterval = 2;

// The share of the clicks [first, end) that were posted in the same
// millisecond as the click before: the clicks of a burst.
double share_in_bursts(const TargetWindow& counter, std::size_t first, std::size_t end) {
  const std::vector<DWORD>& stamps = counter.release_stamps();
  std::size_t gaps = 0, zero = 0;
  for (std::size_t i = std::max<std::size_t>(first, 1); i < std::min(end, stamps.size()); ++i, ++gaps)
    zero += stamps[i] == stamps[i - 1] ? 1 : 0;
  return gaps ? static_cast<double>(zero) / static_cast<double>(gaps) : 0;
}

// The share of the gaps between the clicks [first, end) that are on time:
// within max(1 ms, 25 %) of the interval, by the message times.
double share_on_time(const TargetWindow& counter, std::size_t first, std::size_t end) {
  const std::vector<DWORD>& stamps = counter.release_stamps();
  const long tolerance = std::max(1L, static_cast<long>(kInterval) / 4);
  std::size_t gaps = 0, on_time = 0;
  for (std::size_t i = std::max<std::size_t>(first, 1); i < std::min(end, stamps.size()); ++i, ++gaps) {
    const long gap = static_cast<long>(stamps[i] - stamps[i - 1]);
    on_time += std::labs(gap - kInterval) <= tolerance ? 1 : 0;
  }
  return gaps ? static_cast<double>(on_time) / static_cast<double>(gaps) : 0;
}

// The gaps between the message times of the clicks [first, end), counted
// by length (0, 1, 2, 3 and more ms), for the log.
std::string gap_counts(const TargetWindow& counter, std::size_t first, std::size_t end) {
  const std::vector<DWORD>& stamps = counter.release_stamps();
  long long n[5] = {};
  for (std::size_t i = std::max<std::size_t>(first, 1); i < std::min(end, stamps.size()); ++i)
    ++n[std::min<DWORD>(stamps[i] - stamps[i - 1], 4)];
  return format("0 ms: %lld, 1 ms: %lld, 2 ms: %lld, 3 ms: %lld, longer: %lld", n[0], n[1], n[2],
                n[3], n[4]);
}

void clicks_go_on_while_the_window_moves(const CaseContext& context) {
  ProgramWindow app(context);
  const RECT main_rect = window_rect_of(app.main());
  TargetWindow counter(L"e2e click counter", free_rect(main_rect, 300, 200),
                       TargetWindow::Record::releases_only);
  app.set_interval(kInterval);
  app.set_background(true);
  app.set_target(counter.handle(), 100, 80);
  require(app.press_and_wait_status(VK_F10, kStatusStarted), "F10 starts clicking");
  require(wait_until(3000, [&] { return !counter.releases().empty(); }), "the clicks arrive");

  pump_for(700);
  const std::size_t before_move = counter.releases().size();
  const double bursts_before = share_in_bursts(counter, 1, before_move);
  say("  before the move: %zu clicks, %.0f %% in bursts (message time gaps: %s)", before_move,
      bursts_before * 100, gap_counts(counter, 1, before_move).c_str());

  // The user presses the mouse on the caption and drags the window.
  const POINT grip = caption_point(app.main());
  require(move_cursor_to(grip), "the cursor is on the caption");
  LeftButtonHeld held;
  const bool looping = wait_until(2000, [&] { return in_move_loop(app.main()); });
  require(looping, "pressing the caption starts the system's move loop in the program");
  const std::size_t move_start = counter.releases().size();
  const double started = seconds_now();
  for (int step = 1; step <= 20; ++step) {
    pointer_step({grip.x + step * 3, grip.y + step * 2});
    pump_for(50);
  }
  const bool still_looping = in_move_loop(app.main());
  const std::size_t during = counter.releases().size() - move_start;
  const double moving = seconds_now() - started;
  const std::size_t move_end = counter.releases().size();
  held.release();
  require(wait_until(2000, [&] { return !in_move_loop(app.main()); }),
          "releasing the button ends the move loop");
  check(still_looping, "the move loop ran for the whole drag");
  const RECT moved = window_rect_of(app.main());
  check(moved.left != main_rect.left || moved.top != main_rect.top,
        format("the window moved (from %s to %s)", describe(main_rect).c_str(),
               describe(moved).c_str()));
  const double expected = moving * 1000 / kInterval;
  const double bursts_during = share_in_bursts(counter, move_start + 1, move_end);
  const double on_time_during = share_on_time(counter, move_start + 1, move_end);
  say("  during the move (%.2f s): %zu clicks, %.0f due, %.0f %% in bursts (%s)", moving, during,
      expected, bursts_during * 100, gap_counts(counter, move_start + 1, move_end).c_str());
  check(static_cast<double>(during) >= expected / 4,
        format("clicks keep coming during the move: %zu in %.2f s at %d ms", during, moving,
               kInterval));
  const double on_time_before = share_on_time(counter, 1, before_move);
  const std::string rhythm =
      format("%.0f %% of the gaps on time during the move, %.0f %% before it",
             on_time_during * 100, on_time_before * 100);
  if (on_time_before >= 0.5) {
    check(on_time_during >= on_time_before / 2,
          "the clicks keep their rhythm during the move: " + rhythm);
  } else {
    say("  the rhythm is not judged: the machine is too loaded for the program to keep it even "
        "before the move (%s)", rhythm.c_str());
  }

  pump_for(300);  // settle
  const std::size_t after_move = counter.releases().size();
  pump_for(700);
  const std::size_t after = counter.releases().size() - after_move;
  const double bursts_after = share_in_bursts(counter, after_move + 1, SIZE_MAX);
  say("  after the move: %zu clicks, %.0f %% in bursts (%s)", after, bursts_after * 100,
      gap_counts(counter, after_move + 1, SIZE_MAX).c_str());
  check(after > 0, "clicks go on after the move");
  say("  in bursts: %.0f %% before, %.0f %% during, %.0f %% after the move", bursts_before * 100,
      bursts_during * 100, bursts_after * 100);

  check(app.press_and_wait_status(VK_F11, kStatusStopped), "F11 stops clicking");
  app.close_and_check_exit();
}

const CaseRegistration move_registration{
    "clicks-while-moving",
    "clicks keep coming while the window is moved by its caption, and go on after",
    &clicks_go_on_while_the_window_moves};

}  // namespace
}  // namespace e2e
