// An in-memory stand-in for the main window: property values in a map, a
// log of every call the code under test makes on it, in order, and the
// window's events raised the way the run time raises them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "app/main_window_picker.h"
#include "picker/target_picker.h"
#include "runtime/form.h"
#include "runtime/layout.h"

namespace pelvrin::fakes {

class FakeForm : public Form {
 public:
  struct Call {
    enum Kind { read, write, dispatch, handle, mouse_x, mouse_y };
    Kind kind;
    ControlId control = 0;
    int number = 0;
    Value value{};  // the value written, or the value a read returned

    bool operator==(const Call& o) const {
      return kind == o.kind && control == o.control && number == o.number && value == o.value;
    }
  };

  // Presets a property without logging it. Unset properties read as the
  // integer 0, which also reads as the empty text and byte string.
  void set(ControlId control, int number, Value value) {
    values_[{control, number}] = std::move(value);
  }
  void set_int(ControlId c, int n, std::int32_t v) { set(c, n, Value::of_int(v)); }
  void set_text(ControlId c, int n, std::string t) { set(c, n, Value::of_text(std::move(t))); }

  // The current value of a property, without logging.
  Value get(ControlId control, int number) const {
    auto it = values_.find({control, number});
    return it == values_.end() ? Value{} : it->second;
  }

  // Every write, in order.
  std::vector<Call> writes() const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.kind == Call::write) out.push_back(c);
    }
    return out;
  }
  static Call write_of(ControlId c, int n, Value v) {
    return Call{Call::write, c, n, std::move(v)};
  }

  // Handles: those set in `handles`, otherwise 0x10000 + the control's id.
  std::map<ControlId, std::uintptr_t> handles;
  std::int32_t pointer_x = 0;
  std::int32_t pointer_y = 0;
  // Run inside dispatch_pending(), after the queued input, to play events
  // that arrive meanwhile.
  std::function<void()> on_dispatch;

  // The window's event bindings (none unless a test sets them).
  std::vector<EventBinding> events;
  // Input waiting in the queue, oldest first: handled at the next
  // dispatch_pending(), or by deliver_queued() when a test lets the
  // handler return to the message loop.
  std::deque<std::pair<ControlId, Event>> queued;

  // Runs the handler bound to the event, as the run time does: a disabled
  // control raises only the events that a disabled control raises.
  void raise(ControlId control, Event event) {
    if (get(control, prop::disabled).integer != 0 && !raised_while_disabled(event)) return;
    for (const EventBinding& b : events) {
      if (b.control == control && b.event == event) {
        b.handler();
        return;
      }
    }
  }

  // Handles the queued input, and whatever that input queues, until none
  // is left.
  void deliver_queued() {
    while (!queued.empty()) {
      const auto [control, event] = queued.front();
      queued.pop_front();
      raise(control, event);
    }
  }

  // The control whose window handle is `window`, or -1.
  ControlId control_of(std::uintptr_t window) const {
    for (const auto& [control, handle] : handles) {
      if (handle == window) return control;
    }
    if (window > 0x10000u && window < 0x10100u) return static_cast<ControlId>(window - 0x10000u);
    return -1;
  }

  std::vector<Call> calls;

  Value read(ControlId control, int number) override {
    Value v = get(control, number);
    calls.push_back({Call::read, control, number, v});
    return v;
  }
  // Writing a mouse pointer puts the mouse where it already is, so that the
  // new pointer shows at once; the system answers with a mouse move, queued
  // like real input, to the control that the pointer is over (or that holds
  // the capture): the one whose pointer matters, the one written.
  void write(ControlId control, int number, const Value& value) override {
    calls.push_back({Call::write, control, number, value});
    values_[{control, number}] = value;
    if (number == prop::mouse_pointer) queued.push_back({control, Event::mouse_move});
  }
  std::uintptr_t window_handle(ControlId control) override {
    calls.push_back({Call::handle, control, 0, {}});
    auto it = handles.find(control);
    return it != handles.end() ? it->second : 0x10000u + static_cast<std::uintptr_t>(control);
  }
  void dispatch_pending() override {
    calls.push_back({Call::dispatch, 0, 0, {}});
    deliver_queued();
    if (on_dispatch) on_dispatch();
  }
  std::int32_t mouse_x() override {
    calls.push_back({Call::mouse_x, 0, 0, Value::of_int(pointer_x)});
    return pointer_x;
  }
  std::int32_t mouse_y() override {
    calls.push_back({Call::mouse_y, 0, 0, Value::of_int(pointer_y)});
    return pointer_y;
  }

 private:
  std::map<std::pair<ControlId, int>, Value> values_;
};

// Makes a fake the loaded main window for the life of the guard, as the
// program's entry does: the form of the handlers, and the form that the
// picker is wired to.
class MainFormGuard {
 public:
  explicit MainFormGuard(Form& form) {
    set_main_form(&form);
    wire_main_window_picker(form);
  }
  ~MainFormGuard() {
    wire_picker({});
    set_main_form(nullptr);
  }
  MainFormGuard(const MainFormGuard&) = delete;
  MainFormGuard& operator=(const MainFormGuard&) = delete;
};

}  // namespace pelvrin::fakes
