// When a timer's periodic events are due. Window timers fire at most about
// every 10 ms (often every 15.6 ms), so at each platform tick the run time
// asks how many periods have come due since the last event and raises the
// event that many times. Periods are counted from the write of the period on
// a monotonic microsecond clock that the caller passes in, so the long-run
// rate is exact whatever the tick granularity.
#pragma once

#include <cstdint>

namespace pelvrin {

class TimerSchedule {
 public:
  // How late the first due period may be before the periods missed count as
  // a stall (the process held still, a machine coming back from sleep)
  // rather than as the ordinary lateness of a wake-up: more than two of the
  // default clock's 15.6 ms ticks, so a window timer's catch-up is never
  // taken for one.
  static constexpr std::int64_t kStallUs = 50000;

  // Negative counts as 0. Writing the current period changes nothing and returns false
  // (the schedule is kept). Otherwise the schedule restarts from now_us (first event due at
  // now_us + period) and it returns true: the platform timer must be restarted (or stopped for 0).
  bool set_period(std::int32_t period_ms, std::int64_t now_us);
  std::int32_t period() const { return period_ms_; }
  bool running() const { return period_ms_ > 0; }
  // When the next event is due (while running).
  std::int64_t next_due() const { return next_due_us_; }

  // How many periodic events are due at now_us; advances the schedule past
  // them. After a stall (the first due period kStallUs late or more) the
  // periods missed are dropped: one event is due, and the schedule goes on
  // from the first period boundary after now_us, keeping its phase.
  std::int64_t take_due(std::int64_t now_us);
  // Events taken but not raised are due again (a run that ended early).
  void give_back(std::int64_t count);

 private:
  std::int64_t period_us() const { return std::int64_t{period_ms_} * 1000; }
  std::int32_t period_ms_ = 0;
  std::int64_t next_due_us_ = 0;  // time of the next event while running
};

}  // namespace pelvrin
