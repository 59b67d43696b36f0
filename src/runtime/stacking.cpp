#include "runtime/stacking.h"

#include <cstddef>

namespace pelvrin {

std::vector<StackingStep> stacking_steps(const Layout& layout) {
  std::vector<StackingStep> steps;
  // The last control placed so far in each parent, by the parent's id.
  std::vector<ControlId> last_of_parent(layout.controls.size() + 1, 0);
  for (const ControlLayout& c : layout.controls) {
    if (c.kind == Kind::timer) continue;
    ControlId& previous = last_of_parent[static_cast<std::size_t>(c.parent)];
    steps.push_back({c.id, previous});
    previous = c.id;
  }
  return steps;
}

}  // namespace pelvrin
