#include "app/main_window_picker.h"

#include "app/cursors.h"
#include "app/main_window_layout.h"
#include "picker/target_picker.h"

namespace pelvrin {

void wire_main_window_picker(Form& form) {
  wire_picker(PickerWiring{
      .form = &form,
      .picker = 图片框_捕获鼠标,
      .handle_field = 编辑框_窗口句柄,
      .title_field = 编辑框_窗口标题,
      // The field named Y holds the x coordinate and the one named X holds y;
      // 标签15 shows the first and 标签14 the second.
      .client_x_field = 编辑框_Y,
      .client_y_field = 编辑框_X,
      .client_x_label = 标签15,
      .client_y_label = 标签14,
      .crosshair_cursor = crosshair_cursor,
      .idle_pointer = idle_pointer,
  });
}

}  // namespace pelvrin
