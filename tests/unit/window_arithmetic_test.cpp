// The arithmetic and decisions the Windows run time takes from portable
// code: rounding like the platform's MulDiv, where a picture sits in its
// box, the stacking of the layout's windows, and which writes reach a
// control at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "runtime/last_written.h"
#include "runtime/mul_div.h"
#include "runtime/picture_fit.h"
#include "runtime/stacking.h"

namespace {

using pelvrin::ControlId;
using pelvrin::Ctl;

TEST(MulDiv, RoundsHalvesAwayFromZeroLikeThePlatform) {
  struct Case {
    int a, b, c, expected;
  } cases[] = {
      {12, 144, 96, 18},      // 12 px at 150 %
      {37, 120, 96, 46},      // 46.25 rounds down
      {3, 144, 96, 5},        // 4.5 rounds up
      {-3, 144, 96, -5},      // -4.5 rounds away from zero
      {3, -144, 96, -5},
      {3, 144, -96, -5},
      {-3, -144, -96, -5},
      {0, 144, 96, 0},
      {5, 7, 0, -1},          // no divisor
      {65536, 65536, 1, -1},  // does not fit
      {2147483647, 2, 2, 2147483647},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(pelvrin::mul_div(k.a, k.b, k.c), k.expected) << k.a << " * " << k.b << " / " << k.c;
  }
}

TEST(PictureFit, CentresAtOwnSizeAndScalesDownKeepingProportions) {
  struct Case {
    int iw, ih, bw, bh;
    pelvrin::Placement expected;
  } cases[] = {
      {32, 32, 38, 35, {3 + 3, 3 + 1, 32, 32}},  // the crosshair in the picker's client area
      {32, 32, 32, 32, {3, 3, 32, 32}},          // exactly fits
      {64, 32, 32, 32, {3, 3 + 8, 32, 16}},      // too wide: width decides
      {32, 64, 32, 32, {3 + 8, 3, 16, 32}},      // too tall: height decides
      {1000, 1, 10, 10, {3, 3 + 4, 10, 1}},      // never thinner than a pixel
      {33, 32, 32, 100, {3, 3 + 34, 32, 31}},    // 31.03 rounds to 31
      {40, 27, 20, 100, {3, 3 + 43, 20, 14}},    // height 13.5 rounds up, as a width does
      {27, 40, 100, 20, {3 + 43, 3, 14, 20}},    // width 13.5 rounds up
      {1, 1000, 10, 10, {3 + 4, 3, 1, 10}},      // never narrower than a pixel
      {0, 32, 32, 32, {0, 0, 0, 0}},             // no picture
  };
  for (const Case& k : cases) {
    const pelvrin::Placement p = pelvrin::fit_picture(k.iw, k.ih, 3, 3, k.bw, k.bh);
    EXPECT_EQ(std::vector<int>({p.x, p.y, p.width, p.height}),
              std::vector<int>({k.expected.x, k.expected.y, k.expected.width, k.expected.height}))
        << k.iw << "x" << k.ih << " in " << k.bw << "x" << k.bh;
  }
}

// Applies the steps the way the platform's SetWindowPos does to each
// parent's front-to-back list of children, starting from the order of
// creation (each new child at the back), or from its reverse.
std::map<ControlId, std::vector<ControlId>> apply_stacking(const pelvrin::Layout& layout,
                                                           bool reversed = false) {
  std::map<ControlId, std::vector<ControlId>> children;
  for (const auto& c : layout.controls) {
    if (c.kind != pelvrin::Kind::timer) children[c.parent].push_back(c.id);
  }
  if (reversed) {
    for (auto& [parent, list] : children) std::reverse(list.begin(), list.end());
  }
  for (const pelvrin::StackingStep& step : pelvrin::stacking_steps(layout)) {
    // A step the platform could not carry out fails the test and is passed
    // over, so that the rest of the order still shows.
    const pelvrin::ControlLayout* control = layout.find(step.control);
    if (control == nullptr) {
      ADD_FAILURE() << "a step moves control " << step.control << ", which is not in the layout";
      continue;
    }
    auto& list = children[control->parent];
    const auto from = std::find(list.begin(), list.end(), step.control);
    if (from == list.end()) {
      ADD_FAILURE() << "a step moves control " << step.control << ", which has no window";
      continue;
    }
    list.erase(from);
    auto at = list.begin();
    if (step.behind != 0) {
      at = std::find(list.begin(), list.end(), step.behind);
      if (at == list.end()) {
        ADD_FAILURE() << "a step puts control " << step.control << " behind control "
                      << step.behind << ", which is not its sibling";
      } else {
        ++at;
      }
    }
    list.insert(at, step.control);
  }
  return children;
}

TEST(Stacking, PutsEachOverlappingPairOfTheMainWindowInTheIntendedOrder) {
  const auto children = apply_stacking(pelvrin::main_window_layout());
  auto in_front = [&](ControlId front, ControlId back) {
    for (const auto& [parent, list] : children) {
      auto f = std::find(list.begin(), list.end(), front);
      auto b = std::find(list.begin(), list.end(), back);
      if (f != list.end() && b != list.end()) return f < b;
    }
    return false;
  };
  EXPECT_TRUE(in_front(Ctl::picker, Ctl::backdrop));
  EXPECT_TRUE(in_front(Ctl::background_check_box, Ctl::speed_label));
  EXPECT_TRUE(in_front(Ctl::coordinates_caption, Ctl::hotkeys_hint));
  EXPECT_TRUE(in_front(Ctl::status_label, Ctl::status_caption));
  EXPECT_TRUE(in_front(Ctl::home_page_link, Ctl::home_page_caption));
  EXPECT_TRUE(in_front(Ctl::home_page_link, Ctl::about_box));
  EXPECT_TRUE(in_front(Ctl::about_text,
                       Ctl::millisecond_hint));  // one pixel row of millisecond_hint's bottom
  EXPECT_FALSE(in_front(Ctl::speed_label, Ctl::background_check_box));
}

TEST(Stacking, ReversedCreationOrderStillEndsFrontToBackAsListed) {
  // Whatever order the windows were created in, the steps alone decide.
  const pelvrin::Layout& layout = pelvrin::main_window_layout();
  const auto children = apply_stacking(layout, /*reversed=*/true);
  for (const auto& [parent, list] : children) {
    std::vector<ControlId> listed;
    for (const auto& c : layout.controls) {
      if (c.parent == parent && c.kind != pelvrin::Kind::timer) listed.push_back(c.id);
    }
    EXPECT_EQ(list, listed) << "parent " << parent;
  }
  for (const pelvrin::StackingStep& step : pelvrin::stacking_steps(layout)) {
    const pelvrin::ControlLayout* control = layout.find(step.control);
    ASSERT_NE(control, nullptr) << "control " << step.control;
    EXPECT_NE(control->kind, pelvrin::Kind::timer);
  }
}

TEST(LastWritten, OnlyAChangedValueReachesTheControl) {
  pelvrin::LastWritten<std::string> caption("开启后台");
  EXPECT_FALSE(caption.update(std::string("开启后台")));  // the value at load
  EXPECT_TRUE(caption.update(std::string("关闭后台")));
  EXPECT_EQ(caption.value(), "关闭后台");
  EXPECT_FALSE(caption.update(std::string("关闭后台")));
  EXPECT_TRUE(caption.update(std::string()));
  pelvrin::LastWritten<bool> disabled;
  EXPECT_FALSE(disabled.update(false));  // controls start enabled
  EXPECT_TRUE(disabled.update(true));
  EXPECT_FALSE(disabled.update(true));
}

}  // namespace
