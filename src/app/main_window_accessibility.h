// What the main window's texts tell a screen reader or voice control about
// its controls: which label names which control, which describes it, and
// which label is the status announced on every change.
#pragma once

#include "runtime/accessible_description.h"

namespace pelvrin {

AccessibilityPlan main_window_accessibility();

}  // namespace pelvrin
