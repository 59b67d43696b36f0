// Raising the layout's events: the handler bound to a control's event runs,
// unless a fatal error is being reported or the control is disabled and the
// event is one a disabled control does not raise.
#include "runtime/win32/fatal.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

void Win32Form::raise(ControlId control, Event event) {
  // While the error box of a fatal error waits, nothing of the program runs.
  if (ending_fatally()) return;
  for (const EventBinding& binding : layout_.events) {
    if (binding.control == control && binding.event == event) {
      binding.handler();
      return;
    }
  }
}

// The system keeps the mouse from a disabled window, but not a message
// posted to it: a control's events follow its own disabled state.
void Win32Form::raise_for(const ControlState& c, Event event) {
  if (c.disabled.value() && !raised_while_disabled(event)) return;
  raise(c.settings->id, event);
}

}  // namespace pelvrin::win32
