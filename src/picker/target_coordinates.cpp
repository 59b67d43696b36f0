#include "picker/target_coordinates.h"

#include "runtime/mul_div.h"

namespace pelvrin {

void to_window_logical(const WindowScaling& s, std::int32_t& dx, std::int32_t& dy) {
  if (s.awareness == DpiAwareness::per_monitor_aware) return;
  if (s.window_dpi <= 0 || s.monitor_dpi <= 0 || s.window_dpi == s.monitor_dpi) return;
  dx = mul_div(dx, s.window_dpi, s.monitor_dpi);
  dy = mul_div(dy, s.window_dpi, s.monitor_dpi);
}

}  // namespace pelvrin
