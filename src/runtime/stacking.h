// The stacking of a layout's windows: within each parent, each control goes
// directly behind the control listed before it with the same parent, and the
// first of each parent goes to the front. Timers have no window and take no
// part.
#pragma once

#include <vector>

#include "runtime/layout.h"

namespace pelvrin {

struct StackingStep {
  ControlId control;
  ControlId behind;  // 0: to the front of its parent
};

// The steps, in the order in which the run time applies them.
std::vector<StackingStep> stacking_steps(const Layout& layout);

}  // namespace pelvrin
