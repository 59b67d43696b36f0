// Background clicks in turn: a click is posted to a window only once that
// window's thread has taken the one posted before, so that at most one of
// our clicks waits in any target's queue. A target that is busy (or hung)
// gets nothing more until it takes messages again: after F11 it receives at
// most the one click that was already waiting, and a target that never
// recovers holds one click, not a queue that grows without end. A target
// that takes messages more slowly than the interval is clicked at the pace
// at which it takes them.
//
// How the taking is seen: after the three posts the target is asked for an
// answer to a sent WM_NULL, three times one after the other (the next asked
// only when the one before has been answered), and the next click waits for
// the third answer. A thread handles the messages sent to it before it
// takes a posted one, so one answer only says that the thread looked at its
// queue, not that it took our click; but a thread that goes on looking at
// its queue takes one posted message each time it looks, so three answers
// in a row mean three looks since the click was posted, one for each of its
// messages. An idle target answers all three at once and is clicked again
// at the next tick.
//
// Everything runs on the GUI thread: the ticks, and the answers, which the
// platform delivers whenever that thread looks at its own messages.
#pragma once

#include <cstdint>

namespace pelvrin {

// What one background tick did.
enum class BackgroundClick {
  posted,       // the three messages are in the target's queue
  refused,      // the system refused a post (higher rights, a full queue)
  target_busy,  // the target has not taken the click before: nothing posted
  own_window,   // a window of this very process: nothing posted
  no_window,    // the handle names no window: nothing posted
};

// One background tick: posts one click's messages to `target` (the desktop
// window when target is 0) at client point (x, y), when the target has taken
// the click posted to it before. Never into a window of this process. A
// target other than the last one clicked, or one that is gone, starts clean.
BackgroundClick background_click_in_turn(std::uintptr_t target, std::int32_t x, std::int32_t y);

// The platform's call when a target has answered the request made with
// `cookie`. Answers to an earlier request, or for an earlier target, change
// nothing.
void background_click_answered(std::uintptr_t cookie);

// A tick that finds the target still answering for the click before leaves
// its click waiting, and the last answer posts it, so the round trips of the
// answers do not halve the rate at short intervals; the next tick replaces
// a waiting click. Stopping (or restarting) the clicks drops it, so that
// nothing is posted after F11 but what was already in the target's queue.
void drop_waiting_click();

// Forgets the click in flight, as at start (for tests).
void forget_click_in_flight();

}  // namespace pelvrin
