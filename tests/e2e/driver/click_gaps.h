// The rhythm of clicks as they arrived: the gaps between consecutive ones.
// Used by the click-rate benchmark and by the cases that check that clicks
// come one at a time rather than in bursts.
#pragma once

#include <cstddef>
#include <vector>

namespace e2e {

struct GapStats {
  std::size_t gaps = 0;
  double median_ms = 0, p10_ms = 0, p90_ms = 0;
  double within = 0;  // share of gaps within max(1 ms, 25 %) of the interval
};

// The gaps between consecutive times (seconds) from `from` to `to`.
GapStats gap_stats(const std::vector<double>& times, double from, double to, double interval_ms);

}  // namespace e2e
