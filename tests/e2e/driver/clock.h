// The driver's high-resolution clock, for timing clicks and start-ups.
#pragma once

#include <windows.h>

namespace e2e {

// Seconds on the performance counter (QueryPerformanceCounter), from an
// arbitrary origin: only differences mean something.
inline double seconds_now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / frequency;
}

}  // namespace e2e
