// The process-wide power-throttling switch, keeping the state the system
// would keep: what the process is opted out of, and every call in order.
// The opt-out takes it by reference (there is nothing to install).
#pragma once

#include <vector>

#include "runtime/power_throttling.h"

namespace pelvrin::fakes {

class FakeThrottlingPlatform : public ThrottlingPlatform {
 public:
  bool has_call = true;
  unsigned refused_kinds = 0;  // a request naming any of these is refused
  unsigned state = 0;          // what the process is opted out of
  std::vector<unsigned> calls;

  bool available() override { return has_call; }
  bool opt_out(unsigned kinds) override {
    calls.push_back(kinds);
    if (!has_call || (kinds & refused_kinds) != 0) return false;
    state = kinds;
    return true;
  }
};

}  // namespace pelvrin::fakes
