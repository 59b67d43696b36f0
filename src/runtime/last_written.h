// The last value written to a control property whose rewrite would cost a
// system call and a repaint (a caption, the disabled state). The run time
// asks `update` before it touches the control: writing the value the
// control already has changes nothing on screen.
#pragma once

#include <utility>

namespace pelvrin {

template <class T>
class LastWritten {
 public:
  LastWritten() = default;
  explicit LastWritten(T initial) : value_(std::move(initial)) {}

  const T& value() const { return value_; }

  // Stores `v`; true when it differs from the value held, that is when the
  // control must be told.
  template <class U>
  bool update(U&& v) {
    if (value_ == v) return false;
    value_ = std::forward<U>(v);
    return true;
  }

 private:
  T value_{};
};

}  // namespace pelvrin
