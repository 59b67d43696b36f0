#include "clicking/click_in_flight.h"

#include "clicking/click_platform.h"
#include "clicking/click_senders.h"

#include <utility>

namespace pelvrin {

namespace {

// One look at its queue per posted message of a click.
constexpr int kAnswersPerClick = 3;

// A tick that came while the target was still answering for the click
// before: its click is posted as soon as the last answer comes, rather than
// dropped, so that the round trips of the answers do not cost every other
// click at short intervals. At most one waits; the next tick replaces it.
struct WaitingClick {
  bool waiting = false;
  std::int32_t x = 0, y = 0;
};

// The target clicked last and what is still awaited from it.
struct InFlight {
  std::uintptr_t target = 0;
  int answers_awaited = 0;  // 0: the target has taken our last click
  std::uintptr_t cookie = 0;  // of the request whose answer is awaited
  WaitingClick waiting;
  // A waiting click posted since the last tick, as the ticks report it.
  bool posted_between_ticks = false;
  BackgroundClick posted_result = BackgroundClick::posted;
};

InFlight g_in_flight;
// Cookies are never reused, so a late answer never passes for a new one.
std::uintptr_t g_last_cookie = 0;

// Asks the target for its next answer. A request that the system refuses
// is never answered: then nothing is awaited, and the next tick posts again
// (the posts tell whether the target still takes messages).
void request_next_answer() {
  g_in_flight.cookie = ++g_last_cookie;
  if (!click_platform().request_answer(g_in_flight.target, g_in_flight.cookie)) {
    g_in_flight.answers_awaited = 0;
  }
}

// Posts one click to the target clicked last and waits for it to be taken.
BackgroundClick post_click(std::int32_t x, std::int32_t y) {
  const PostResult posted = post_background_click(g_in_flight.target, x, y);
  if (posted == PostResult::no_window) {
    g_in_flight = {};
    return BackgroundClick::no_window;
  }
  // Even a refused click may have left part of it queued (a queue that was
  // full for one message only): wait for the target either way.
  g_in_flight.answers_awaited = kAnswersPerClick;
  request_next_answer();
  return posted == PostResult::refused ? BackgroundClick::refused : BackgroundClick::posted;
}

}  // namespace

BackgroundClick background_click_in_turn(std::uintptr_t target, std::int32_t x,
                                         std::int32_t y) {
  const std::uintptr_t window = background_click_window(target);
  if (window == 0) {
    // A window that is gone never answers; a new one may get its handle.
    g_in_flight = {};
    return BackgroundClick::no_window;
  }
  // A click into one of our own windows would be handled as the user's
  // (our link opens the browser, the picker starts a drag).
  if (click_platform().is_own_window(window)) return BackgroundClick::own_window;
  if (window != g_in_flight.target) g_in_flight = {.target = window};
  // What a waiting click posted since the last tick did is this tick's news
  // (the status says whether clicks are refused).
  const bool posted_between = std::exchange(g_in_flight.posted_between_ticks, false);
  if (g_in_flight.answers_awaited > 0) {
    g_in_flight.waiting = {true, x, y};
    return posted_between ? g_in_flight.posted_result : BackgroundClick::target_busy;
  }
  return post_click(x, y);
}

void background_click_answered(std::uintptr_t cookie) {
  if (g_in_flight.answers_awaited == 0 || cookie != g_in_flight.cookie) return;
  if (--g_in_flight.answers_awaited > 0) {
    request_next_answer();
    return;
  }
  if (!g_in_flight.waiting.waiting) return;
  const WaitingClick waiting = std::exchange(g_in_flight.waiting, {});
  g_in_flight.posted_result = post_click(waiting.x, waiting.y);
  g_in_flight.posted_between_ticks = g_in_flight.target != 0;
}

void drop_waiting_click() { g_in_flight.waiting = {}; }

void forget_click_in_flight() { g_in_flight = {}; }

}  // namespace pelvrin
