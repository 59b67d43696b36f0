// Connects the crosshair picker to the main window: its form, the controls
// it reads and writes and the cursor images it shows.
#pragma once

#include "runtime/form.h"

namespace pelvrin {

void wire_main_window_picker(Form& form);

}  // namespace pelvrin
