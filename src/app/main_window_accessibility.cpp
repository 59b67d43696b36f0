#include "app/main_window_accessibility.h"

#include "app/main_window_layout.h"

namespace pelvrin {

AccessibilityPlan main_window_accessibility() {
  AccessibilityPlan plan;
  plan.texts = {
      // The crosshair is named by the instruction beside it, which points
      // at it with an arrow, and described by the introduction.
      {picker, Facet::name, picker_hint},
      {picker, Facet::description, about_text},
      // The slider sets the interval that the speed label shows: it is
      // named by the label's head and its value reads as the label's tail
      // ("5毫秒/次").
      {interval_slider, Facet::name, speed_label},
      {interval_slider, Facet::value, speed_label},
      // Each target field is named by what it holds. The labels lie to the
      // right of the fields in the stacking order, so the platform's own
      // guess (the label just before a field) would name the title field
      // "窗口句柄" and the handle field nothing.
      {target_handle_field, Facet::name, handle_caption},
      {target_title_field, Facet::name, title_caption},
      // No label names the coordinate fields (they are never shown).
      {target_client_x_field, Facet::name, 0, "横坐标"},
      {target_client_y_field, Facet::name, 0, "纵坐标"},
  };
  plan.live_regions = {status_label};
  return plan;
}

}  // namespace pelvrin
