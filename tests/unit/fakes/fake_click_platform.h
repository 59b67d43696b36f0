// The click senders' platform in memory: it records the calls in order,
// keeps each window's queue of posted messages and of requests for an
// answer as the system does, and installs itself as the senders' platform
// for its lifetime (starting with no click in flight).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "clicking/click_in_flight.h"
#include "clicking/click_platform.h"

namespace pelvrin::fakes {

class FakeClickPlatform : public ClickPlatform {
 public:
  struct Post {
    std::uintptr_t window;
    std::uint32_t message;
    std::uintptr_t wparam;
    std::intptr_t lparam;

    bool operator==(const Post& o) const {
      return window == o.window && message == o.message && wparam == o.wparam &&
             lparam == o.lparam;
    }
  };

  static constexpr std::uintptr_t kDesktop = 0x00010014;

  FakeClickPlatform() {
    set_click_platform(this);
    forget_click_in_flight();
  }
  ~FakeClickPlatform() override {
    forget_click_in_flight();
    set_click_platform(nullptr);
  }
  FakeClickPlatform(const FakeClickPlatform&) = delete;
  FakeClickPlatform& operator=(const FakeClickPlatform&) = delete;

  // The handles that name a window, besides the desktop's. Nothing else
  // does, as with the real system: not 0, not 0xFFFF, not a stale handle.
  std::set<std::uintptr_t> windows;
  // Those of them that belong to this very process: a request for an answer
  // to one of them is answered before the call returns, as the system calls
  // the window procedure of a window of the calling thread directly.
  std::set<std::uintptr_t> own_windows;
  // Windows of a process with higher rights: every post and every request
  // to them is refused.
  std::set<std::uintptr_t> higher_rights;
  // Windows whose queue holds at most this many posted messages; a post
  // beyond that is refused (the system's quota), a request is not.
  std::map<std::uintptr_t, std::size_t> queue_limit;

  bool is_window(std::uintptr_t window) override {
    return window == kDesktop || windows.count(window) != 0;
  }
  bool is_own_window(std::uintptr_t window) override { return own_windows.count(window) != 0; }
  std::uintptr_t desktop_window() override {
    ++desktop_queries;
    return kDesktop;
  }
  PostResult post_message(std::uintptr_t window, std::uint32_t message, std::uintptr_t wparam,
                          std::intptr_t lparam) override {
    if (!is_window(window)) return PostResult::no_window;
    const auto limit = queue_limit.find(window);
    if (higher_rights.count(window) != 0 ||
        (limit != queue_limit.end() && queued[window].size() >= limit->second)) {
      ++refused_posts;
      return PostResult::refused;
    }
    posts.push_back({window, message, wparam, lparam});
    queued[window].push_back(posts.back());
    return PostResult::posted;
  }
  bool request_answer(std::uintptr_t window, std::uintptr_t cookie) override {
    ++answer_requests;
    if (!is_window(window) || higher_rights.count(window) != 0) return false;
    if (own_windows.count(window) != 0) {
      background_click_answered(cookie);
      return true;
    }
    requests[window].push_back(cookie);
    return true;
  }
  void mouse_event(std::uint32_t flags) override { mouse_events.push_back(flags); }

  // The window's thread looks at its queue once, as one GetMessage does: it
  // handles every request waiting for it (their answers are then due here),
  // then takes the first posted message, if any.
  void target_looks(std::uintptr_t window) {
    for (std::uintptr_t cookie : requests[window]) answers_due.push_back(cookie);
    requests[window].clear();
    std::deque<Post>& queue = queued[window];
    if (!queue.empty()) {
      taken[window].push_back(queue.front());
      queue.pop_front();
    }
  }
  // This thread looks at its own messages: the answers that are due arrive.
  void deliver_answers() {
    const std::vector<std::uintptr_t> due = std::move(answers_due);
    answers_due.clear();
    for (std::uintptr_t cookie : due) background_click_answered(cookie);
  }
  // The target takes messages as a responsive thread does: it looks until
  // its queue and its requests are empty, each answer arriving here before
  // it looks again.
  void target_takes_everything(std::uintptr_t window) {
    while (!queued[window].empty() || !requests[window].empty() || !answers_due.empty()) {
      target_looks(window);
      deliver_answers();
    }
  }

  int desktop_queries = 0;
  int refused_posts = 0;
  int answer_requests = 0;
  std::vector<Post> posts;  // every message queued, in order
  std::vector<std::uint32_t> mouse_events;
  std::map<std::uintptr_t, std::deque<Post>> queued;  // posted, not yet taken
  std::map<std::uintptr_t, std::vector<Post>> taken;  // taken by the window's thread
  std::map<std::uintptr_t, std::vector<std::uintptr_t>> requests;  // not yet handled
  std::vector<std::uintptr_t> answers_due;  // handled, not yet seen here
};

}  // namespace pelvrin::fakes
