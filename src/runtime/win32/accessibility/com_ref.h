// One reference to a COM object, released when the owner goes.
#pragma once

#include <unknwn.h>

#include <utility>

namespace pelvrin::win32 {

template <typename T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller already holds.
  explicit ComRef(T* adopted) : p_(adopted) {}
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ComRef(ComRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ComRef& operator=(ComRef&& o) noexcept {
    if (this != &o) reset(std::exchange(o.p_, nullptr));
    return *this;
  }
  ~ComRef() { reset(); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For functions that hand out a new reference through T**.
  T** out() {
    reset();
    return &p_;
  }
  void reset(T* adopted = nullptr) {
    if (p_) p_->Release();
    p_ = adopted;
  }

 private:
  T* p_ = nullptr;
};

}  // namespace pelvrin::win32
