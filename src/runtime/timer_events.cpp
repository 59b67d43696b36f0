#include "runtime/timer_events.h"

#include <algorithm>

namespace pelvrin {

bool PeriodicTimer::set_period(std::int32_t period_ms, std::int64_t now_us) {
  if (!schedule_.set_period(period_ms, now_us)) return false;  // same period: keep schedule
  ++generation_;
  raised_since_tick_ = 0;
  platform_interval_ms_ = schedule_.period();
  return true;
}

std::int64_t PeriodicTimer::raise_due(std::int64_t now_us, const RaiseOne& raise,
                                      RunWatch* watch, std::int64_t at_most) {
  const std::uint64_t generation = generation_;
  const std::int64_t due = std::min(schedule_.take_due(now_us), at_most);
  const std::int64_t bound_us = std::max<std::int64_t>(std::int64_t{period()} * 1000, kRunBoundUs);
  std::int64_t raised = 0;
  // A handler may stop or change this timer, or close the window: then the
  // rest of this run is dropped.
  while (raised < due && generation_ == generation && raise()) {
    ++raised;
    ++raised_since_tick_;
    if (raised == due || generation_ != generation || !watch) continue;
    // Input waiting, or the run has lasted its bound: the rest stays due,
    // for the next pass once the loop has taken its messages.
    if (watch->input_waiting() || watch->now_us() - now_us >= bound_us) {
      schedule_.give_back(due - raised);
      break;
    }
  }
  return raised;
}

std::int32_t PeriodicTimer::on_platform_tick(std::int64_t now_us, const RaiseOne& raise,
                                             RunWatch* watch, std::int64_t at_most) {
  const std::uint64_t generation = generation_;
  raise_due(now_us, raise, watch, at_most);
  // Restarted or stopped by a handler: set_period has set the interval.
  if (generation_ != generation || !running()) return 0;
  const bool early = raised_since_tick_ == 0;
  raised_since_tick_ = 0;
  std::int32_t wanted = schedule_.period();
  if (early) {
    const std::int64_t left_us = schedule_.next_due() - now_us;  // > 0: nothing is due
    wanted = static_cast<std::int32_t>(std::min<std::int64_t>((left_us + 999) / 1000, wanted));
  }
  if (wanted == platform_interval_ms_) return 0;
  platform_interval_ms_ = wanted;
  return wanted;
}

std::size_t DueTimers::add(bool precise) {
  timers_.emplace_back(precise);
  return timers_.size() - 1;
}

void DueTimers::raise_precise_due(std::int64_t now_us,
                                  const std::function<bool(std::size_t)>& raise,
                                  RunWatch* watch) {
  std::vector<std::size_t> due;
  for (std::size_t slot = 0; slot < timers_.size(); ++slot) {
    if (timers_[slot].precise() && timers_[slot].next_due() <= now_us) due.push_back(slot);
  }
  std::stable_sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
    return timers_[a].next_due() < timers_[b].next_due();
  });
  for (std::size_t slot : due) {
    bool alive = true;
    timers_[slot].raise_due(now_us, [&] { return alive = raise(slot); }, watch);
    if (!alive) return;  // the window is gone
  }
}

std::int64_t DueTimers::next_precise_due() const {
  std::int64_t next = kNoDeadline;
  for (const PeriodicTimer& t : timers_) {
    if (t.precise()) next = std::min(next, t.next_due());
  }
  return next;
}

std::int64_t DueTimers::wait_time(std::int64_t now_us) const {
  const std::int64_t next = next_precise_due();
  if (next == kNoDeadline) return kNoDeadline;
  return std::max<std::int64_t>(next - now_us, 0);
}

bool DueTimers::precise_running() const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [](const PeriodicTimer& t) { return t.precise() && t.running(); });
}

bool DueTimers::needs_fine_clock() const {
  return std::any_of(timers_.begin(), timers_.end(), [](const PeriodicTimer& t) {
    return t.precise() && t.running() && t.period() < kFineClockBelowMs;
  });
}

}  // namespace pelvrin
