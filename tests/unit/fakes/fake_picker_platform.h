// The target picker's platform as the system behaves: which window lies
// under each screen point, where each window's client area starts, its
// title and how the system scales it, which window holds the mouse capture,
// and the mouse itself. The pointer is the fake form's, unless
// `cursor_script` supplies the next GetCursorPos results.
//
// What the system does on its own is done here too:
// - a window that loses the capture is told at once (WM_CAPTURECHANGED is
//   sent, not posted), through the form's capture-lost event;
// - taking or giving back the capture makes the system send a mouse move
//   to where the pointer already is, queued like real input to the window
//   that holds the capture, or else to the one under the pointer;
// - a menu loop (the system menu, a menu bar) takes the mouse: the window
//   is told, the capture is lost, and a button released meanwhile reaches
//   no window of ours;
// - deactivating the window tells it so.
//
// Every call lands in `calls` together with its place among the form's
// calls, so that a test can merge both into one trace. Installs itself as
// the picker's platform for its lifetime, and the picker starts from a
// clean drag state (and leaves one behind).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fake_form.h"
#include "picker/picker_platform.h"
#include "picker/target_picker.h"

namespace pelvrin::fakes {

class FakePickerPlatform : public PickerPlatform {
 public:
  struct Point {
    std::int32_t x, y;
    bool operator<(const Point& o) const { return x != o.x ? x < o.x : y < o.y; }
  };
  struct Call {
    std::size_t at;  // the number of form calls made before this one
    std::string text;
  };

  explicit FakePickerPlatform(FakeForm& form) : form_(form) {
    reset_drag_state();
    set_picker_platform(this);
  }
  ~FakePickerPlatform() override {
    set_picker_platform(nullptr);
    reset_drag_state();
  }
  FakePickerPlatform(const FakePickerPlatform&) = delete;
  FakePickerPlatform& operator=(const FakePickerPlatform&) = delete;

  // The window under each listed point; `default_window` under every other.
  std::map<Point, std::uintptr_t> windows;
  std::uintptr_t default_window = 0;
  std::map<std::uintptr_t, Point> client_origins;
  std::map<std::uintptr_t, std::string> titles;  // CP936 bytes
  // How the system scales each window; one not listed is per-monitor aware
  // on a 96-DPI monitor.
  std::map<std::uintptr_t, WindowScaling> scalings;
  std::deque<Point> cursor_script;
  std::vector<Call> calls;

  void set_capture(std::uintptr_t window) override {
    log("SetCapture(" + std::to_string(window) + ")");
    take_capture(window);
    queue_system_move();
  }
  void release_capture() override {
    log("ReleaseCapture()");
    take_capture(0);
    queue_system_move();
  }
  std::uintptr_t capture_window() override { return capture_; }
  bool left_button_down() override { return left_down_; }
  std::uintptr_t window_from_point(std::int32_t x, std::int32_t y) override {
    const std::uintptr_t w = window_at(x, y);
    log("WindowFromPoint(" + point_text(x, y) + ") -> " + std::to_string(w));
    return w;
  }
  void cursor_pos(std::int32_t& x, std::int32_t& y) override {
    if (!cursor_script.empty()) {
      x = cursor_script.front().x;
      y = cursor_script.front().y;
      cursor_script.pop_front();
    } else {
      x = form_.pointer_x;
      y = form_.pointer_y;
    }
    log("GetCursorPos -> " + point_text(x, y));
  }
  void client_to_screen(std::uintptr_t window, std::int32_t& x, std::int32_t& y) override {
    // Without a window there is no client area to ask about.
    if (window == 0) ADD_FAILURE() << "ClientToScreen on no window";
    const std::string before = point_text(x, y);
    auto it = client_origins.find(window);
    if (it != client_origins.end()) {
      x += it->second.x;
      y += it->second.y;
    }
    log("ClientToScreen(" + std::to_string(window) + ", " + before + ") -> " + point_text(x, y));
  }
  WindowScaling window_scaling(std::uintptr_t window) override {
    auto it = scalings.find(window);
    return it == scalings.end() ? WindowScaling{} : it->second;
  }
  // Byte for byte like GetWindowTextA: a plain cut at size - 1 bytes.
  std::int32_t window_text(std::uintptr_t window, char* buffer, std::int32_t size) override {
    log("GetWindowText(" + std::to_string(window) + ", " + std::to_string(size) + ")");
    if (size <= 0) return 0;
    auto it = titles.find(window);
    const std::string title = it == titles.end() ? std::string() : it->second;
    const std::size_t n = std::min(title.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, title.data(), n);
    buffer[n] = '\0';
    return static_cast<std::int32_t>(n);
  }

  // The window holding the capture, 0 for none.
  std::uintptr_t capture() const { return capture_; }

  // The capture moves to `window` (0: nobody): what SetCapture and
  // ReleaseCapture do, and what another window's SetCapture, a change of
  // the active window or the system cancelling a mode do to the picker.
  void take_capture(std::uintptr_t window) {
    const std::uintptr_t lost = capture_;
    capture_ = window;
    if (lost != 0 && lost != window) form_.raise(form_.control_of(lost), Event::capture_lost);
  }

  // The capture goes to nobody without a word: what the picker sees when a
  // capture change was never delivered.
  void lose_capture_silently() { capture_ = 0; }

  // A menu loop of the window begins (the system menu, Alt+Space): the
  // window hears of it, the loop takes the mouse, so the capture is lost,
  // and button releases go to the menu until it ends.
  void enter_menu_loop() {
    in_menu_loop_ = true;
    form_.raise(0, Event::mouse_taken);
    take_capture(0);
  }
  void leave_menu_loop() { in_menu_loop_ = false; }
  bool in_menu_loop() const { return in_menu_loop_; }

  // Another window comes to the front: the window hears that it is no
  // longer active. The capture stays where it is, as under Wine.
  void deactivate() { form_.raise(0, Event::mouse_taken); }

  // The user's mouse. The pointer moves to a point; the left button goes
  // down or up there. Each is delivered as the system delivers it: to the
  // window holding the capture, or else to the window under the pointer,
  // and raised at once when that is one of the form's controls (a window
  // of another program gets it out of sight).
  void move_to(std::int32_t x, std::int32_t y) {
    form_.pointer_x = x;
    form_.pointer_y = y;
    deliver(Event::mouse_move);
  }
  void press_left() {
    left_down_ = true;
    if (!in_menu_loop_) deliver(Event::left_down);
  }
  void release_left() {
    left_down_ = false;
    if (!in_menu_loop_) deliver(Event::left_up);
  }
  // The button's state alone, for a test that raises the press itself.
  void set_left_button(bool down) { left_down_ = down; }
  // The button goes up and the release reaches no window of ours (a hook
  // or another program's modal loop swallowed it).
  void release_left_unseen() { left_down_ = false; }

  // The form's control that input at the pointer reaches now, or -1.
  ControlId input_control() const {
    const std::uintptr_t to =
        capture_ != 0 ? capture_ : window_at(form_.pointer_x, form_.pointer_y);
    return to == 0 ? -1 : form_.control_of(to);
  }

 private:
  static std::string point_text(std::int32_t x, std::int32_t y) {
    return std::to_string(x) + "," + std::to_string(y);
  }
  std::uintptr_t window_at(std::int32_t x, std::int32_t y) const {
    auto it = windows.find({x, y});
    return it == windows.end() ? default_window : it->second;
  }
  void deliver(Event event) {
    const ControlId to = input_control();
    if (to >= 0) form_.raise(to, event);
  }
  void queue_system_move() {
    const ControlId to = input_control();
    if (to >= 0) form_.queued.push_back({to, Event::mouse_move});
  }
  void log(std::string text) { calls.push_back({form_.calls.size(), std::move(text)}); }

  FakeForm& form_;
  std::uintptr_t capture_ = 0;
  bool in_menu_loop_ = false;
  bool left_down_ = false;
};

}  // namespace pelvrin::fakes
