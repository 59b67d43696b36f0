// Where a picture is drawn inside its box: centred at its own size, scaled
// down with its proportions kept when it is wider or taller than the box.
#pragma once

namespace pelvrin {

struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
};

// `image_width` × `image_height` is the picture's own size; the box is
// given by its top-left corner and size. An empty picture has no placement
// (width and height 0).
Placement fit_picture(int image_width, int image_height, int box_left, int box_top, int box_width,
                      int box_height);

}  // namespace pelvrin
