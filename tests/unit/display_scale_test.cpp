// The window at a display's DPI: the layout's values are its pixels at
// 96 DPI, and every other DPI scales them with the platform's rounding.

#include "runtime/display_scale.h"

#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "runtime/layout.h"

namespace {

using pelvrin::ScaledRect;
using pelvrin::ScaledSize;

TEST(DisplayScale, LayoutValuesScaleWithTheDpiAndStayAsTheyAreAt96) {
  struct Case {
    int value, dpi, expected;
  } cases[] = {
      {269, 96, 269},  {12, 120, 15},  {12, 144, 18},   {12, 192, 24},
      {37, 120, 46},   // 46.25
      {3, 144, 5},     // 4.5 rounds up
      {-4, 120, -5},   // a group box above and left of the client area
      {-10, 120, -13}, // -12.5 rounds away from zero
      {-10, 144, -15}, {-10, 192, -20},
      {476, 0, 476},   // no DPI known: the layout's own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pelvrin::scale_to_dpi(c.value, c.dpi), c.expected)
        << c.value << " at " << c.dpi << " DPI";
  }
  EXPECT_EQ(pelvrin::scale_rect({-4, -10, 476, 354}, 144), (ScaledRect{-6, -15, 714, 531}));
  EXPECT_EQ(pelvrin::scale_rect({-4, -10, 476, 354}, 96), (ScaledRect{-4, -10, 476, 354}));
}

TEST(DisplayScale, SystemFontsAndFramesMoveFromTheirDpiToTheWindows) {
  struct Case {
    int value, from, to, expected;
  } cases[] = {
      {-11, 96, 96, -11},   // the stock GUI font on a 96-DPI system, unchanged
      {-11, 96, 144, -17},  // -16.5
      {-11, 96, 192, -22},
      {-16, 144, 192, -21}, // moved from a 150 % monitor to a 200 % one
      {-16, 144, 96, -11},  // and to a 100 % one
      {13, 96, 120, 16},    // a cell height keeps its sign
      {0, 96, 192, 0},      // the system's default height
      {-11, 0, 144, -11},   // an unknown DPI changes nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pelvrin::rescale_between_dpis(c.value, c.from, c.to), c.expected)
        << c.value << " from " << c.from << " to " << c.to;
  }
}

// The client area scales; the frame and caption bar are the system's at
// each DPI (they do not grow in proportion).
TEST(DisplayScale, OuterSizeIsTheScaledClientAreaInTheFrameOfTheDpi) {
  const ScaledSize layout{269, 278};
  EXPECT_EQ(pelvrin::outer_size_at_dpi(layout, {6, 25}, {6, 25}, 96), layout);
  // Client 263 x 253 at 96 DPI.
  EXPECT_EQ(pelvrin::outer_size_at_dpi(layout, {6, 25}, {6, 31}, 120), (ScaledSize{335, 347}));
  EXPECT_EQ(pelvrin::outer_size_at_dpi(layout, {6, 25}, {8, 34}, 144), (ScaledSize{403, 414}));
  EXPECT_EQ(pelvrin::outer_size_at_dpi(layout, {6, 25}, {10, 44}, 192), (ScaledSize{536, 550}));
}

TEST(DisplayScale, WindowIsCentredInItsMonitor) {
  EXPECT_EQ(pelvrin::centred_in({269, 278}, {0, 0, 1024, 768}), (ScaledRect{377, 245, 269, 278}));
  EXPECT_EQ(pelvrin::centred_in({403, 414}, {1024, -100, 1920, 1080}),
            (ScaledRect{1024 + 758, -100 + 333, 403, 414}));
}

// What is seen and what lies below the lower edge stays so at every DPI:
// handle_caption straddles the edge, the title field and its label lie below it.
// Places are scaled per parent, as the live window places its controls.
TEST(DisplayScale, TheSameControlsStayVisibleOrCutOffAtEveryDpi) {
  const pelvrin::Layout& layout = pelvrin::main_window_layout();
  const ScaledSize frame96{6, 25};
  for (int dpi : {96, 120, 144, 168, 192, 240, 288}) {
    const ScaledSize frame{6, 25 * dpi / 96};
    const ScaledSize outer = pelvrin::outer_size_at_dpi({layout.window.width, layout.window.height},
                                                        frame96, frame, dpi);
    const int client_height = outer.height - frame.height;
    auto top_of = [&](pelvrin::ControlId id) {
      int y = 0;
      for (const pelvrin::ControlLayout* c = layout.find(id); c; c = layout.find(c->parent)) {
        y += pelvrin::scale_to_dpi(c->top, dpi);
      }
      return y;
    };
    const pelvrin::ControlLayout* handle_label = layout.find(pelvrin::handle_caption);
    const int label_top = top_of(pelvrin::handle_caption);
    EXPECT_LT(label_top, client_height) << dpi << " DPI";
    EXPECT_GT(label_top + pelvrin::scale_to_dpi(handle_label->height, dpi), client_height)
        << dpi << " DPI";
    EXPECT_GE(top_of(pelvrin::target_title_field), client_height) << dpi << " DPI";
    EXPECT_GE(top_of(pelvrin::title_caption), client_height) << dpi << " DPI";
  }
}

}  // namespace
