// Scaling by a ratio with the platform's rounding: a × b / c, rounded to the
// nearest integer with halves away from zero, computed without overflow in
// 64 bits. -1 when c is 0 or the result does not fit, as the platform's own
// MulDiv gives, so portable arithmetic and the live window agree to the pixel.
#pragma once

#include <cstdint>

namespace pelvrin {

constexpr int mul_div(int a, int b, int c) {
  if (c == 0) return -1;
  if (c < 0) {
    a = -a;
    c = -c;
  }
  const std::int64_t product = std::int64_t{a} * b;
  const std::int64_t half = c / 2;
  const std::int64_t result = product >= 0 ? (product + half) / c : (product - half) / c;
  if (result > 2147483647 || result < -2147483647) return -1;
  return static_cast<int>(result);
}

}  // namespace pelvrin
