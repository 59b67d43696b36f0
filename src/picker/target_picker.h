// The crosshair target picker: a drag from the picture box onto any window
// fills the target fields with that window's handle, its title and the
// point in its client coordinates.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/form.h"
#include "runtime/text.h"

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

// 1 from the left-button press on the picker to its release.
extern std::int32_t g_dragging;
// The window under the pointer at the last movement of a drag.
extern std::uintptr_t g_hover_window;

// The box's left button pressed, the mouse moved over (or captured by) it,
// the button released over it, and the box's mouse capture lost.
void begin_target_drag();
void track_target_drag();
void end_target_drag();
void cancel_target_drag();

void update_target_fields();

// The target fields that background clicks go by, as texts.
struct TargetTexts {
  Text handle;
  Text client_x;
  Text client_y;
};

// While a drag goes on, the target fields as they read when it began:
// clicks keep going to the last finished pick while the fields follow the
// crosshair. nullptr when no drag goes on.
const TargetTexts* target_held_by_drag();

}  // namespace pelvrin
