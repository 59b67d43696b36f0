// A label's new caption told to screen readers: a live region (the status)
// raises a name change and a live-region change, so that a reader says the
// new text even while the user works in another program; and the
// annotations read from that label (the slider's value) follow it.
#include "runtime/win32/accessibility/plan_readers.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

void Win32Form::caption_written(const ControlState& c) {
  if (!c.settings || !c.hwnd) return;
  const ControlId id = c.settings->id;
  const AccessibilityPlan& plan = layout_.accessibility;
  if (is_live_region(plan, id)) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, c.hwnd, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, c.hwnd, OBJID_CLIENT, CHILDID_SELF);
  }
  if (annotator_ && annotator_->working()) {
    annotator_->apply(
        annotations_after_label_change(plan, id, label_text_of, drawn_by_run_time, &controls_));
  }
}

}  // namespace pelvrin::win32
