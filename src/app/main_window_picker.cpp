#include "app/main_window_picker.h"

#include "app/cursors.h"
#include "app/main_window_layout.h"
#include "picker/target_picker.h"

namespace pelvrin {

void wire_main_window_picker(Form& form) {
  wire_picker(PickerWiring{
      .form = &form,
      .picker = picker,
      .handle_field = target_handle_field,
      .title_field = target_title_field,
      .client_x_field = target_client_x_field,
      .client_y_field = target_client_y_field,
      .client_x_label = client_x_label,
      .client_y_label = client_y_label,
      .crosshair_cursor = crosshair_cursor,
      .idle_pointer = idle_pointer,
  });
}

}  // namespace pelvrin
