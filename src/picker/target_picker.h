// The crosshair target picker: a drag from the picture box onto any window
// fills the target fields with that window's handle, its title and the
// point in its client coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/form.h"

namespace pelvrin {

// What the picker acts on, handed over by the application once the window's
// controls exist and before any of its events runs: the form, the controls
// that the picker reads and writes, and the two cursor images it shows.
struct PickerWiring {
  Form* form = nullptr;
  ControlId picker = 0;          // the crosshair box
  ControlId handle_field = 0;    // the picked window's handle, signed decimal
  ControlId title_field = 0;     // its title
  ControlId client_x_field = 0;  // the picked point's client x
  ControlId client_y_field = 0;  // the picked point's client y
  ControlId client_x_label = 0;  // shows the client x field's text
  ControlId client_y_label = 0;  // shows the client y field's text
  std::string_view crosshair_cursor;  // cursor file: the box's picture, the pointer during a drag
  std::string_view idle_pointer;      // cursor file: the box's pointer between drags
};

// Installs what the picker acts on from now on; a wiring without a form
// disconnects it.
void wire_picker(const PickerWiring& wiring);

// Where the background clicks of one tick go: a window and a point in its
// client coordinates.
struct ClickTarget {
  std::uintptr_t window = 0;
  std::int32_t client_x = 0;
  std::int32_t client_y = 0;
  bool operator==(const ClickTarget&) const = default;
};

// The target that this tick's click goes to, read afresh from the target
// fields (another program may have written them). While a drag goes on the
// fields follow the crosshair over every window it passes; the clicks keep
// going to the target the fields held at the press. None when the target is
// the crosshair box itself: a click posted there would start a drag of its
// own.
std::optional<ClickTarget> target_for_this_tick();

// The box's left button pressed, the mouse moved over (or captured by) it,
// and the button released over it.
void begin_target_drag();
void track_target_drag();
void end_target_drag();

// The mouse was taken from the drag without a release: the box lost its
// capture, or the window was deactivated, entered a menu loop or had its
// modes cancelled. A drag going on ends the way every drag that loses the
// mouse ends: the fields keep what its last movement wrote, a capture the
// box still holds is given back, and the crosshair returns to its box.
//
// A drag is on only while the box holds the capture and the left button is
// down; the picker also ends it so when it finds otherwise at a press, a
// movement or a tick (a capture lost without a message, a release that
// never arrived).
void cancel_target_drag();

void update_target_fields();

// A point on the screen.
struct ScreenPoint {
  std::int32_t x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// Everything a drag keeps between its events, in one place.
struct DragState {
  // 1 from the left-button press on the picker to its release.
  std::int32_t dragging = 0;
  // The window under the pointer at the last movement of a drag.
  std::uintptr_t hover_window = 0;
  // Where the pointer was at the press, and whether it has left that place
  // since.
  ScreenPoint press_point;
  bool moved = false;
  // The box's window once the press has taken the capture for it (0 until
  // then): from then on the drag holds only while the box keeps the
  // capture and the button stays down.
  std::uintptr_t capture_box = 0;
  // The target the fields held at the press of the drag going on.
  ClickTarget target_at_press;
};

// The picker's one drag state, and the two process-wide names that its
// first two members go by.
extern DragState g_drag;
extern std::int32_t& g_dragging;
extern std::uintptr_t& g_hover_window;

// Back to the state at process start: no drag, nothing hovered.
void reset_drag_state();

}  // namespace pelvrin
