#include "click_gaps.h"

#include <algorithm>
#include <cmath>

namespace e2e {

GapStats gap_stats(const std::vector<double>& times, double from, double to, double interval_ms) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) {
    if (times[i - 1] >= from && times[i] <= to) gaps.push_back((times[i] - times[i - 1]) * 1000.0);
  }
  GapStats s;
  s.gaps = gaps.size();
  if (gaps.empty()) return s;
  const double tolerance = std::max(1.0, interval_ms / 4);
  s.within = static_cast<double>(std::count_if(gaps.begin(), gaps.end(), [&](double g) {
               return std::fabs(g - interval_ms) <= tolerance;
             })) / static_cast<double>(gaps.size());
  std::sort(gaps.begin(), gaps.end());
  auto at = [&](double q) { return gaps[static_cast<std::size_t>(q * static_cast<double>(gaps.size() - 1) + 0.5)]; };
  s.median_ms = at(0.5);
  s.p10_ms = at(0.1);
  s.p90_ms = at(0.9);
  return s;
}

}  // namespace e2e
