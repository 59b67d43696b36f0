// How the accessibility plan reads the form's controls: a label's text as
// last written, and whether a control is one the run time draws itself
// (which answers screen readers directly). The context is the form's
// control states.
#pragma once

#include <vector>

#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

inline Text label_text_of(void* controls, ControlId label) {
  const auto& states = *static_cast<const std::vector<ControlState>*>(controls);
  if (label <= 0 || label >= static_cast<ControlId>(states.size())) return {};
  return states[static_cast<std::size_t>(label)].text.value();
}

inline bool drawn_by_run_time(void* controls, ControlId control) {
  const auto& states = *static_cast<const std::vector<ControlState>*>(controls);
  if (control <= 0 || control >= static_cast<ControlId>(states.size())) return false;
  const ControlLayout* s = states[static_cast<std::size_t>(control)].settings;
  return s && (s->kind == Kind::hyperlink || s->kind == Kind::picture_box);
}

}  // namespace pelvrin::win32
