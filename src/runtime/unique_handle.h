// Move-only owner of one platform handle, with a count of the handles of its
// kind that are alive, so that tests can see that nothing leaks. An owner
// type is one line: the handle type, the type of the function that releases
// it, that function, and the empty value when it is not the handle type's
// zero, e.g. UniqueHandle<HFONT, decltype(&DeleteObject), DeleteObject>.
#pragma once

#include <utility>

namespace pelvrin {

template <class Handle, class CloseFunction, CloseFunction Close, Handle Empty = Handle{}>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle h) { reset(h); }
  // Moving hands the handle over; the live count does not change.
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Empty)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, Empty);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Empty; }

  // Releases the held handle (if any) and takes `h`.
  void reset(Handle h = Empty) {
    if (handle_ != Empty) {
      Close(handle_);
      --live_;
    }
    handle_ = h;
    if (handle_ != Empty) ++live_;
  }

  // Gives up ownership without releasing.
  Handle release() {
    Handle h = handle_;
    if (h != Empty) --live_;
    handle_ = Empty;
    return h;
  }

  // Handles of this kind owned right now, across all owners.
  static int live_count() { return live_; }

 private:
  Handle handle_ = Empty;
  static inline int live_ = 0;
};

}  // namespace pelvrin
