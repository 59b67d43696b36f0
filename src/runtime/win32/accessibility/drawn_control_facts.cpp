// What the form's drawn controls say of themselves right now: the link
// from its caption, address and visited, hovered and focused states; the
// picture box from the texts the window's plan gives it, its disabled
// state and whether a drag holds the mouse.
#include "runtime/accessible_description.h"
#include "runtime/win32/accessibility/plan_readers.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

bool Win32Form::accessible_facts(HWND hwnd, AccessibleFacts& facts) {
  ControlState* c = from_window(hwnd);
  if (!c || !c->settings) return false;
  const ControlId id = c->settings->id;
  const AccessibilityPlan& plan = layout_.accessibility;
  switch (c->settings->kind) {
    case Kind::hyperlink:
      facts = describe_link(LinkView{.caption = c->text.value(),
                                     .address = Text(c->settings->address),
                                     .visited = c->visited,
                                     .hovered = c->hovered,
                                     .focused = GetFocus() == hwnd,
                                     .disabled = c->disabled.value()});
      return true;
    case Kind::picture_box:
      facts = describe_picker(PickerView{
          .name = planned_text(plan, id, Facet::name, label_text_of, &controls_).value_or(Text()),
          .description = planned_text(plan, id, Facet::description, label_text_of, &controls_)
                             .value_or(Text()),
          .disabled = c->disabled.value(),
          .dragging = GetCapture() == hwnd});
      return true;
    default:
      return false;
  }
}

}  // namespace pelvrin::win32
