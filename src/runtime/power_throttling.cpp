#include "runtime/power_throttling.h"

namespace pelvrin {

void ThrottlingOptOut::set_clicking(bool clicking) {
  if (clicking == clicking_) return;
  clicking_ = clicking;
  if (!clicking) {
    if (opted_out_ != 0 && platform_.opt_out(0)) opted_out_ = 0;
    return;
  }
  if (!platform_.available()) return;
  const unsigned both = ThrottlingPlatform::kExecutionSpeed | ThrottlingPlatform::kTimerResolution;
  if (platform_.opt_out(both)) {
    opted_out_ = both;
  } else if (platform_.opt_out(ThrottlingPlatform::kExecutionSpeed)) {
    opted_out_ = ThrottlingPlatform::kExecutionSpeed;
  }
}

}  // namespace pelvrin
