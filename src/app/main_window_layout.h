// The main window's layout: its controls named by what they are for, in
// stacking order, and the table that gives each its place, its look and the
// name the window is built with.
#pragma once

#include "runtime/layout.h"

namespace pelvrin {

// Control ids by role, in the layout's stacking order (front to back within
// each parent). 0 is the main window itself.
enum Ctl : ControlId {
  main_window = 0,
  picker,
  backdrop,
  client_x_label,
  client_y_label,
  coordinates_caption,
  home_page_link,
  home_page_caption,
  about_box,
  about_text,
  millisecond_hint,
  status_label,
  status_caption,
  hotkeys_hint,
  picker_hint,
  mirror_timer,
  foreground_timer,
  background_check_box,
  speed_label,
  interval_slider,
  background_timer,
  target_client_y_field,
  target_client_x_field,
  target_handle_field,
  handle_caption,
  target_title_field,
  title_caption,
};

const Layout& main_window_layout();

}  // namespace pelvrin
