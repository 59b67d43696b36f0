// The picker's drag against a random mix of what users, the system and
// other programs do to the mouse: presses, moves, releases, quick clicks,
// the capture taken by another window or lost without a word, a menu loop,
// the window deactivated, mouse messages posted by another program, and
// background clicks ticking in between. After every step the drag must
// hold to its rules:
// - no drag without the mouse: while a drag is on, the box holds the
//   capture and the left button is down;
// - after a release the box holds no capture;
// - the target that clicks go to changes only when a drag that moved ends;
// - a window that is deactivated or enters a menu loop has no drag on;
// - with no drag on, the crosshair is in its box and the idle pointer over
//   it;
// - no click goes into the crosshair box.
//
// Each seed runs its own sequence. A failure names the seed and the steps
// that led to it; PELVRIN_SEED=<seed> replays that one seed alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/cursors.h"
#include "app/main_window_layout.h"
#include "fakes/fake_form.h"
#include "fakes/fake_picker_platform.h"
#include "picker/target_picker.h"
#include "runtime/property.h"

namespace {

using namespace pelvrin;
using fakes::FakeForm;
using fakes::FakePickerPlatform;

constexpr std::uintptr_t kPickerHandle = 0x000A0B0C;
constexpr std::uintptr_t kStatusHandle = 0x000A0B20;  // a label of the program's own
constexpr std::uintptr_t kNotepad = 0x00020010;
constexpr std::uintptr_t kOther = 0x00030022;

// Places the pointer may go: over the box, over one of the program's own
// labels, over two other programs' windows, and where there is no window.
const std::vector<FakePickerPlatform::Point> kPlaces = {
    {10, 20}, {12, 22}, {60, 140}, {420, 245}, {430, 250}, {800, 600}, {-50, 900},
};

enum class Step {
  move,
  press,
  release,
  release_unseen,
  quick_click,
  capture_to_other,
  capture_lost_silently,
  menu_loop,
  menu_loop_ends,
  deactivate,
  loop_turn,
  posted_press,
  posted_move,
  posted_release,
};

const char* step_name(Step s) {
  switch (s) {
    case Step::move: return "move";
    case Step::press: return "press";
    case Step::release: return "release";
    case Step::release_unseen: return "release that reaches no window of ours";
    case Step::quick_click: return "quick click";
    case Step::capture_to_other: return "another window takes the capture";
    case Step::capture_lost_silently: return "capture lost without a message";
    case Step::menu_loop: return "menu loop";
    case Step::menu_loop_ends: return "menu loop ends";
    case Step::deactivate: return "window deactivated";
    case Step::loop_turn: return "message loop turn";
    case Step::posted_press: return "press posted to the box";
    case Step::posted_move: return "move posted to the box";
    case Step::posted_release: return "release posted to the box";
  }
  return "?";
}

// One seed's run over fresh fakes.
class DragModel {
 public:
  explicit DragModel(std::uint32_t seed) : random_(seed) {
    form_.events = main_window_layout().events;
    form_.handles[picker] = kPickerHandle;
    form_.handles[status_label] = kStatusHandle;
    // The idle picker, as the window's created event leaves it.
    form_.set(picker, prop::mouse_pointer, Value::of_bytes(std::string(idle_pointer)));
    form_.set(picker, prop::picture, Value::of_bytes(std::string(crosshair_cursor)));
    form_.set_text(target_handle_field, prop::edit_text, std::to_string(kOther));
    form_.set_text(target_client_x_field, prop::edit_text, "5");
    form_.set_text(target_client_y_field, prop::edit_text, "6");
    for (const auto& p : kPlaces) {
      if (p.x < 20) platform_.windows[p] = kPickerHandle;
      else if (p.x < 100) platform_.windows[p] = kStatusHandle;
      else if (p.x < 500) platform_.windows[p] = kNotepad;
      else if (p.x < 900) platform_.windows[p] = kOther;
    }
    platform_.client_origins[kNotepad] = {300, 200};
    platform_.client_origins[kOther] = {700, 550};
    platform_.move_to(800, 600);
    last_target_ = tick();
  }

  // Runs `steps` random steps; the first broken rule ends the run with a
  // failure that tells the steps so far.
  void run(int steps) {
    for (int i = 0; i < steps; ++i) {
      const Step step = pick_step();
      const bool dragging_before = g_dragging != 0;
      const bool moved_before = g_drag.moved;
      do_step(step);
      log_.push_back(step_text_);
      if (log_.size() > 25) log_.pop_front();
      const std::optional<ClickTarget> target = tick();
      const std::string broken = check(step, target, dragging_before, moved_before);
      if (!broken.empty()) {
        ADD_FAILURE() << "step " << i << ": " << broken << "\nlast steps:\n" << steps_text();
        return;
      }
      last_target_ = target;
    }
  }

 private:
  Step pick_step() {
    // Moves and turns of the loop are the commonest input.
    static const std::vector<std::pair<Step, int>> kWeights = {
        {Step::move, 30},          {Step::press, 8},
        {Step::release, 8},        {Step::release_unseen, 2},
        {Step::quick_click, 4},
        {Step::capture_to_other, 2}, {Step::capture_lost_silently, 2},
        {Step::menu_loop, 2},      {Step::menu_loop_ends, 3},
        {Step::deactivate, 2},     {Step::loop_turn, 12},
        {Step::posted_press, 2},   {Step::posted_move, 3},
        {Step::posted_release, 2},
    };
    int total = 0;
    for (const auto& [step, weight] : kWeights) total += weight;
    int r = std::uniform_int_distribution<int>(0, total - 1)(random_);
    for (const auto& [step, weight] : kWeights) {
      if (r < weight) return step;
      r -= weight;
    }
    return Step::loop_turn;
  }

  void do_step(Step step) {
    step_text_ = step_name(step);
    switch (step) {
      case Step::move: {
        const auto& p = kPlaces[std::uniform_int_distribution<std::size_t>(
            0, kPlaces.size() - 1)(random_)];
        step_text_ += " to " + std::to_string(p.x) + "," + std::to_string(p.y);
        platform_.move_to(p.x, p.y);
        break;
      }
      case Step::press:
        platform_.press_left();
        break;
      case Step::release:
        platform_.release_left();
        break;
      case Step::release_unseen:
        platform_.release_left_unseen();
        break;
      case Step::quick_click:
        platform_.press_left();
        platform_.release_left();
        break;
      case Step::capture_to_other:
        platform_.take_capture(kOther);
        break;
      case Step::capture_lost_silently:
        platform_.lose_capture_silently();
        break;
      case Step::menu_loop:
        platform_.enter_menu_loop();
        break;
      case Step::menu_loop_ends:
        platform_.leave_menu_loop();
        break;
      case Step::deactivate:
        platform_.deactivate();
        break;
      case Step::loop_turn:
        form_.deliver_queued();
        break;
      case Step::posted_press:
        form_.raise(picker, Event::left_down);
        break;
      case Step::posted_move:
        form_.raise(picker, Event::mouse_move);
        break;
      case Step::posted_release:
        form_.raise(picker, Event::left_up);
        break;
    }
  }

  // A tick of background clicking: where its click goes, if anywhere.
  std::optional<ClickTarget> tick() {
    return target_for_this_tick();
  }

  // The first rule that the state after `step` breaks, or "".
  std::string check(Step step, const std::optional<ClickTarget>& target, bool dragging_before,
                    bool moved_before) {
    if (target && target->window == kPickerHandle) return "a click would go into the crosshair box";
    if (g_dragging != 0) {
      if (platform_.capture() != kPickerHandle) return "a drag is on without the capture";
      if (!platform_.left_button_down()) return "a drag is on with the left button up";
    } else {
      if (form_.get(picker, prop::mouse_pointer) != Value::of_bytes(std::string(idle_pointer)))
        return "no drag, but the crosshair is still the pointer";
      if (form_.get(picker, prop::picture) != Value::of_bytes(std::string(crosshair_cursor)))
        return "no drag, but the box is still blank";
    }
    const bool released = step == Step::release || step == Step::quick_click ||
                          step == Step::posted_release;
    if (released && platform_.capture() == kPickerHandle)
      return "the box kept the capture after a release";
    if (target != last_target_ && !(dragging_before && moved_before && g_dragging == 0)) {
      return "the target changed but not at the end of a drag that moved: " +
             text(last_target_) + " -> " + text(target);
    }
    // The window hears that the mouse was taken from it: no drag goes on.
    if ((step == Step::menu_loop || step == Step::deactivate) && g_dragging != 0) {
      return "a drag goes on after the window lost the mouse";
    }
    return "";
  }

  static std::string text(const std::optional<ClickTarget>& t) {
    if (!t) return "none";
    return std::to_string(t->window) + " at " + std::to_string(t->client_x) + "," +
           std::to_string(t->client_y);
  }

  std::string steps_text() const {
    std::ostringstream out;
    for (const std::string& s : log_) out << "  " << s << "\n";
    return out.str();
  }

  std::mt19937 random_;
  FakeForm form_;
  fakes::MainFormGuard guard_{form_};
  FakePickerPlatform platform_{form_};
  std::optional<ClickTarget> last_target_;
  std::deque<std::string> log_;
  std::string step_text_;
};

// The seeds to run: the one in PELVRIN_SEED, or a fixed range.
std::vector<std::uint32_t> seeds() {
  if (const char* seed = std::getenv("PELVRIN_SEED")) {
    return {static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10))};
  }
  std::vector<std::uint32_t> out;
  for (std::uint32_t s = 1; s <= 200; ++s) out.push_back(s);
  return out;
}

TEST(PickerDragModel, EveryRandomSequenceKeepsTheDragRules) {
  for (const std::uint32_t seed : seeds()) {
    SCOPED_TRACE("replay with PELVRIN_SEED=" + std::to_string(seed));
    DragModel model(seed);
    model.run(400);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
