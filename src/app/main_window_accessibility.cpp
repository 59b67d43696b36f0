#include "app/main_window_accessibility.h"

#include "app/main_window_layout.h"

namespace pelvrin {

AccessibilityPlan main_window_accessibility() {
  AccessibilityPlan plan;
  plan.texts = {
      // The crosshair is named by the instruction beside it, which points
      // at it with an arrow, and described by the introduction.
      {图片框_捕获鼠标, Facet::name, 标签3},
      {图片框_捕获鼠标, Facet::description, 标签9},
      // The slider sets the interval that the speed label shows: it is
      // named by the label's head and its value reads as the label's tail
      // ("5毫秒/次").
      {滑块条1, Facet::name, 标签2},
      {滑块条1, Facet::value, 标签2},
      // Each target field is named by what it holds. The labels lie to the
      // right of the fields in the stacking order, so the platform's own
      // guess (the label just before a field) would name the title field
      // "窗口句柄" and the handle field nothing.
      {编辑框_窗口句柄, Facet::name, 标签5},
      {编辑框_窗口标题, Facet::name, 标签1},
      // The field named Y holds the x coordinate and the one named X holds
      // y; no label names them (they are never shown).
      {编辑框_Y, Facet::name, 0, "横坐标"},
      {编辑框_X, Facet::name, 0, "纵坐标"},
  };
  plan.live_regions = {标签7};
  return plan;
}

}  // namespace pelvrin
