#include "runtime/picture_fit.h"

#include <algorithm>
#include <cstdint>

#include "runtime/mul_div.h"

namespace pelvrin {

Placement fit_picture(int image_width, int image_height, int box_left, int box_top, int box_width,
                      int box_height) {
  if (image_width <= 0 || image_height <= 0) return {};
  int w = image_width, h = image_height;
  if (w > box_width || h > box_height) {
    // The side that overflows more decides the scale.
    if (std::int64_t{w} * box_height > std::int64_t{h} * box_width) {
      h = std::max(1, mul_div(h, box_width, w));
      w = box_width;
    } else {
      w = std::max(1, mul_div(w, box_height, h));
      h = box_height;
    }
  }
  return {box_left + (box_width - w) / 2, box_top + (box_height - h) / 2, w, h};
}

}  // namespace pelvrin
