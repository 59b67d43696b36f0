#include "runtime/display_scale.h"

#include "runtime/mul_div.h"

namespace pelvrin {

int scale_to_dpi(int value, int dpi) {
  if (dpi <= 0 || dpi == kLayoutDpi) return value;
  return mul_div(value, dpi, kLayoutDpi);
}

ScaledRect scale_rect(const ScaledRect& r, int dpi) {
  return ScaledRect{scale_to_dpi(r.left, dpi), scale_to_dpi(r.top, dpi),
                    scale_to_dpi(r.width, dpi), scale_to_dpi(r.height, dpi)};
}

int rescale_between_dpis(int value, int from_dpi, int to_dpi) {
  if (from_dpi <= 0 || to_dpi <= 0 || from_dpi == to_dpi) return value;
  return mul_div(value, to_dpi, from_dpi);
}

ScaledSize outer_size_at_dpi(ScaledSize layout_outer, ScaledSize frame_at_layout_dpi,
                             ScaledSize frame_at_dpi, int dpi) {
  const int client_width = layout_outer.width - frame_at_layout_dpi.width;
  const int client_height = layout_outer.height - frame_at_layout_dpi.height;
  return ScaledSize{scale_to_dpi(client_width, dpi) + frame_at_dpi.width,
                    scale_to_dpi(client_height, dpi) + frame_at_dpi.height};
}

ScaledRect centred_in(ScaledSize size, const ScaledRect& area) {
  return ScaledRect{area.left + (area.width - size.width) / 2,
                    area.top + (area.height - size.height) / 2, size.width, size.height};
}

}  // namespace pelvrin
