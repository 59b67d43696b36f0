// A window layout as data: the window's settings, its controls in stacking
// order (front to back within each parent) and the events bound to
// handlers. The Windows run time builds the live window from it; tests read
// it to know where each control should be.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/accessible_description.h"
#include "runtime/form.h"
#include "runtime/property.h"

namespace pelvrin {

struct Rgb {
  std::uint8_t r, g, b;
};

enum class Border { none, line, sunken, thin_sunken };
enum class Align { left, center, right };

// A font other than the window's default GUI font.
struct FontChoice {
  std::string_view face;  // CP936
  int height_px;          // character height
  int weight;             // 400 normal, 700 bold
};

enum class Event {
  created,          // window: all controls exist
  destroying,       // window: about to be destroyed
  left_down,        // left button pressed
  left_up,          // left button released
  mouse_move,       // mouse moved
  position_changed, // slider
  periodic,         // timer
  capture_lost,     // the mouse capture went elsewhere
  mouse_taken,      // window: the system took the mouse from it (it was
                    // deactivated, entered a menu loop or had its modes
                    // cancelled)
};

// Whether a disabled control raises `event`: none of its mouse events (a
// press posted to it is not a press of the user's), but the loss of its
// mouse capture, which disabling it can itself cause.
bool raised_while_disabled(Event event);

using Handler = void (*)();

struct EventBinding {
  ControlId control;
  Event event;
  Handler handler;
};

struct ControlLayout {
  ControlId id = 0;        // equals its index in Layout::controls + 1
  std::string_view name;   // CP936, for diagnostics
  Kind kind = Kind::label;
  ControlId parent = 0;    // 0: the window
  int left = 0, top = 0, width = 0, height = 0;  // relative to parent's client area
  std::string_view text;   // caption, text or address (CP936)
  bool has_text_color = false;
  Rgb text_color{0, 0, 0};
  bool has_back_color = false;
  Rgb back_color{0, 0, 0};
  const FontChoice* font = nullptr;  // nullptr: default GUI font
  Border border = Border::none;
  Align align = Align::left;
  bool word_wrap = false;
  bool visible = true;
  bool tab_stop = false;
  std::int32_t value = 0;          // timer period, slider position, check state
  // Timer: raise each periodic event at the moment it comes due (the message
  // loop waits for it on a precise clock) rather than at the platform's
  // window timer ticks, which come at best every 10 ms and catch up in bursts.
  // It costs a wake-up per event, so a timer that only polls leaves it off.
  bool precise = false;
  std::string_view picture;        // picture box: image file bytes
  std::int32_t pointer_code = 0;   // mouse pointer code at load
  std::string_view address;        // hyperlink: the web address
  // Slider settings.
  std::int32_t min = 0, max = 0, line_step = 1, page_step = 1, tick_frequency = 1;
};

struct WindowLayout {
  std::string_view caption;  // CP936
  int width = 0, height = 0; // outer size
  bool centred = true;
  bool minimize_box = true;
  bool close_on_escape = true;
};

struct Layout {
  WindowLayout window;
  std::vector<ControlLayout> controls;  // stacking order
  std::vector<EventBinding> events;
  AccessibilityPlan accessibility;  // what names, describes and announces which control

  const ControlLayout* find(ControlId id) const {
    return id >= 1 && id <= static_cast<ControlId>(controls.size()) ? &controls[id - 1]
                                                                     : nullptr;
  }
};

// Checks what the run time relies on before it builds anything: ids match
// positions, parents exist and come first and are group boxes or the window,
// events name existing controls with a handler. Returns false on any fault.
bool layout_is_valid(const Layout& layout);

// The position of a control in the window's client area (parents' offsets
// added).
struct Point {
  int x, y;
};
Point client_position(const Layout& layout, ControlId id);

}  // namespace pelvrin
