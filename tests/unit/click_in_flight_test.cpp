// Background clicks in turn, over the in-memory click platform, whose
// windows keep a queue of posted messages and of requests for an answer:
// a target's thread takes one posted message each time it looks at its
// queue, after handling every request waiting for it.

#include "clicking/click_in_flight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "fakes/fake_click_platform.h"

namespace {

using namespace pelvrin;
using fakes::FakeClickPlatform;

constexpr std::uintptr_t kTarget = 0x00020040;
constexpr std::uintptr_t kOther = 0x00030050;

class ClickInFlight : public ::testing::Test {
 protected:
  ClickInFlight() { clicks.windows = {kTarget, kOther}; }

  BackgroundClick tick(std::uintptr_t target = kTarget) {
    return background_click_in_turn(target, 10, 20);
  }
  // Whole clicks (releases) that the window's thread has taken.
  std::size_t clicks_taken(std::uintptr_t window) {
    const auto& taken = clicks.taken[window];
    return static_cast<std::size_t>(std::count_if(taken.begin(), taken.end(),
                                                  [](const auto& p) { return p.message == 0x0202; }));
  }

  FakeClickPlatform clicks;
};

// A responsive target is clicked at every tick, as before.
TEST_F(ClickInFlight, AResponsiveTargetIsClickedAtEveryTick) {
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(tick(), BackgroundClick::posted) << "tick " << i;
    clicks.target_takes_everything(kTarget);
  }
  EXPECT_EQ(clicks_taken(kTarget), 50u);
  EXPECT_EQ(clicks.posts.size(), 150u);
}

// A target whose thread is busy holds one click, however many ticks pass;
// when it takes messages again (after F11: no more ticks) exactly that one
// click arrives, and nothing is left behind.
TEST_F(ClickInFlight, ABusyTargetHoldsOneClickAndGetsOnlyThatOneAfterStop) {
  ASSERT_EQ(tick(), BackgroundClick::posted);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(tick(), BackgroundClick::target_busy) << "tick " << i;
    clicks.deliver_answers();  // our own thread keeps looking at its messages
  }
  EXPECT_EQ(clicks.queued[kTarget].size(), 3u);
  EXPECT_EQ(clicks.answer_requests, 1) << "one request waits; nothing piles up";

  drop_waiting_click();  // F11
  clicks.target_takes_everything(kTarget);
  EXPECT_EQ(clicks_taken(kTarget), 1u);
  EXPECT_TRUE(clicks.queued[kTarget].empty());
}

// When a busy target takes messages again, clicking goes on at each tick.
TEST_F(ClickInFlight, ClickingGoesOnWhenTheTargetTakesMessagesAgain) {
  ASSERT_EQ(tick(), BackgroundClick::posted);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(tick(), BackgroundClick::target_busy);
  clicks.target_takes_everything(kTarget);  // with the click of the last busy tick
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(tick(), BackgroundClick::posted) << "tick " << i << " after the target recovered";
    clicks.target_takes_everything(kTarget);
  }
  EXPECT_EQ(clicks_taken(kTarget), 22u);
}

// A tick that comes while a responsive target is still answering for the
// click before (the answers' round trips can take longer than a 1 ms
// interval) leaves its click waiting, and the last answer posts it: the
// rate is kept, the queue still holds one click at most, and F11 drops a
// click that waits.
TEST_F(ClickInFlight, AClickWaitsForTheAnswersInsteadOfBeingLost) {
  std::size_t most_queued = 0;
  for (int i = 0; i < 100; ++i) {
    tick();
    for (int trip = 0; trip < 2; ++trip) {  // two of the three round trips fit between ticks
      clicks.target_looks(kTarget);
      clicks.deliver_answers();
      most_queued = std::max(most_queued, clicks.queued[kTarget].size());
    }
  }
  clicks.target_takes_everything(kTarget);
  EXPECT_LE(most_queued, 3u);
  // The three answers take a tick and a half: a click every one and a half
  // ticks (66), where dropping the ticks that come during the answers would
  // click every other tick (50).
  EXPECT_GE(clicks_taken(kTarget), 66u) << "clicks lost to the answers' round trips";

  const std::size_t before_stop = clicks_taken(kTarget);
  EXPECT_EQ(tick(), BackgroundClick::posted);
  EXPECT_EQ(tick(), BackgroundClick::target_busy);
  drop_waiting_click();  // F11
  clicks.target_takes_everything(kTarget);
  EXPECT_EQ(clicks_taken(kTarget), before_stop + 1) << "the waiting click was dropped";
}

// A waiting click that the system refuses when the answers let it go is
// told by the next tick, so the status says so.
TEST_F(ClickInFlight, AWaitingClickThatIsRefusedIsToldAtTheNextTick) {
  ASSERT_EQ(tick(), BackgroundClick::posted);
  ASSERT_EQ(tick(), BackgroundClick::target_busy);
  clicks.queue_limit[kTarget] = 0;
  for (int look = 0; look < 3; ++look) {
    clicks.target_looks(kTarget);
    clicks.deliver_answers();
  }
  EXPECT_EQ(clicks.refused_posts, 3) << "the waiting click was tried";
  EXPECT_EQ(tick(), BackgroundClick::refused);
  EXPECT_EQ(tick(), BackgroundClick::target_busy) << "told once";
}

// A target that takes one message per tick, slower than the clicks come:
// it is clicked at the pace at which it takes them, and its queue never
// holds more than one click.
TEST_F(ClickInFlight, ASlowTargetIsClickedAtItsOwnPaceAndItsQueueDoesNotGrow) {
  std::size_t most_queued = 0;
  for (int i = 0; i < 600; ++i) {
    tick();
    most_queued = std::max(most_queued, clicks.queued[kTarget].size());
    clicks.target_looks(kTarget);
    clicks.deliver_answers();
  }
  EXPECT_LE(most_queued, 3u);
  EXPECT_GE(clicks_taken(kTarget), 190u) << "about one click per three looks";
}

// Another target (a new pick) starts clean while the old one is busy, and a
// late answer of the old one does not count for the new one.
TEST_F(ClickInFlight, ANewTargetStartsCleanAndOldAnswersAreIgnored) {
  ASSERT_EQ(tick(kTarget), BackgroundClick::posted);
  ASSERT_EQ(tick(kTarget), BackgroundClick::target_busy);
  ASSERT_EQ(tick(kOther), BackgroundClick::posted) << "the new pick is clicked at once";
  ASSERT_EQ(tick(kOther), BackgroundClick::target_busy);

  const int requests_before = clicks.answer_requests;
  clicks.target_takes_everything(kTarget);  // the old target answers late
  EXPECT_EQ(clicks.answer_requests, requests_before) << "the late answer counted for nothing";
  EXPECT_EQ(tick(kOther), BackgroundClick::target_busy);
  EXPECT_EQ(clicks.queued[kOther].size(), 3u);
  clicks.target_takes_everything(kOther);
  EXPECT_EQ(tick(kOther), BackgroundClick::posted);
}

// A target that is gone starts clean: a window that gets its handle later
// is clicked at once, though the gone one never answered.
TEST_F(ClickInFlight, AGoneTargetStartsClean) {
  ASSERT_EQ(tick(), BackgroundClick::posted);
  ASSERT_EQ(tick(), BackgroundClick::target_busy);
  clicks.windows.erase(kTarget);
  clicks.requests.erase(kTarget);
  clicks.queued.erase(kTarget);
  EXPECT_EQ(tick(), BackgroundClick::no_window);
  EXPECT_EQ(clicks.posts.size(), 3u);
  clicks.windows.insert(kTarget);  // the handle is given to a new window
  EXPECT_EQ(tick(), BackgroundClick::posted);
}

// Nothing is ever posted into a window of this process (its link would open
// the browser at every tick, its crosshair box would start a drag), nor is
// anything asked of it.
TEST_F(ClickInFlight, NothingGoesIntoOurOwnWindows) {
  clicks.own_windows = {kTarget};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tick(kTarget), BackgroundClick::own_window);
  EXPECT_TRUE(clicks.posts.empty());
  EXPECT_EQ(clicks.answer_requests, 0);
  EXPECT_EQ(tick(kOther), BackgroundClick::posted);
}

// Clicks that the system refuses are said so at every tick, and tried again
// at every tick: a target of higher rights refuses posts and requests alike.
// A full queue refuses posts; the clicks wait until the target takes
// messages, and then go through.
TEST_F(ClickInFlight, RefusedClicksAreToldAndTriedAgain) {
  clicks.higher_rights = {kTarget};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(tick(), BackgroundClick::refused) << "tick " << i;
    EXPECT_EQ(clicks.refused_posts, 3 * i) << "all three tried at tick " << i;
  }
  clicks.higher_rights.clear();
  EXPECT_EQ(tick(), BackgroundClick::posted);

  clicks.queue_limit[kOther] = 0;
  EXPECT_EQ(tick(kOther), BackgroundClick::refused);
  EXPECT_EQ(tick(kOther), BackgroundClick::target_busy) << "waits for the full queue";
  clicks.queue_limit.erase(kOther);
  clicks.target_takes_everything(kOther);
  EXPECT_EQ(tick(kOther), BackgroundClick::posted);

  // Room for two messages: the release is refused, the move and the press
  // wait in the queue, and the next click waits for the target to take them.
  clicks.target_takes_everything(kOther);
  clicks.queue_limit[kOther] = 2;
  EXPECT_EQ(tick(kOther), BackgroundClick::refused);
  EXPECT_EQ(clicks.queued[kOther].size(), 2u);
  EXPECT_EQ(tick(kOther), BackgroundClick::target_busy);
}

// The desktop window (an empty handle field) is clicked in turn as well.
TEST_F(ClickInFlight, TheDesktopWindowForAnEmptyTargetIsClickedInTurn) {
  EXPECT_EQ(tick(0), BackgroundClick::posted);
  EXPECT_EQ(tick(0), BackgroundClick::target_busy);
  clicks.target_takes_everything(FakeClickPlatform::kDesktop);
  EXPECT_EQ(tick(0), BackgroundClick::posted);
  EXPECT_EQ(clicks.posts.back().window, FakeClickPlatform::kDesktop);
}

}  // namespace
