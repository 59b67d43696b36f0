#include "runtime/win32/due_moment_waker.h"

#include "runtime/win32/clock.h"
#include "runtime/win32/precise_wait.h"

namespace pelvrin::win32 {

namespace {

constexpr wchar_t kWakerClass[] = L"PelvrinDueMomentWaker";
constexpr UINT kDueMessage = WM_APP + 0x317;

bool register_waker_class(WNDPROC proc) {
  static bool done = false;
  if (done) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kWakerClass;
  wc.lpfnWndProc = proc;
  done = RegisterClassExW(&wc) != 0;
  return done;
}

}  // namespace

DueMomentWaker::DueMomentWaker(OnDue on_due) : on_due_(on_due) { active_ = this; }

DueMomentWaker::~DueMomentWaker() {
  if (active_ == this) active_ = nullptr;
  if (thread_) {
    ending_.store(true);
    SetEvent(changed_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
  }
  // The window goes after the thread, which posts to it; a message still
  // queued for it is dropped with it.
}

// Made at the first wake: most runs never see a modal loop while clicking.
bool DueMomentWaker::start() {
  if (thread_) return true;
  if (start_failed_) return false;
  start_failed_ = true;
  if (!register_waker_class(window_proc)) return false;
  window_.reset(CreateWindowExW(0, kWakerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr));
  if (!window_) return false;
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  changed_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  timer_ = make_precise_waitable_timer();
  if (!changed_ || !timer_) return false;
  thread_.reset(CreateThread(nullptr, 64 * 1024, thread_main, this,
                             STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  if (!thread_) return false;
  SetThreadPriority(thread_.get(), THREAD_PRIORITY_ABOVE_NORMAL);
  start_failed_ = false;
  return true;
}

void DueMomentWaker::wake_at(std::int64_t due_us) {
  if (due_us_.load(std::memory_order_relaxed) == due_us) return;
  due_us_.store(due_us);
  if (due_us != kResting && start()) SetEvent(changed_.get());
}

DWORD WINAPI DueMomentWaker::thread_main(void* self) {
  static_cast<DueMomentWaker*>(self)->run();
  return 0;
}

void DueMomentWaker::run() {
  HANDLE changed = changed_.get();
  HANDLE both[2] = {changed, timer_.get()};
  while (!ending_.load()) {
    const std::int64_t due = due_us_.load();
    if (due == kResting || in_flight_.load()) {
      WaitForSingleObject(changed, INFINITE);
      continue;
    }
    const std::int64_t left_us = due - now_microseconds();
    if (left_us > 0) {
      LARGE_INTEGER relative;
      relative.QuadPart = -left_us * 10;  // 100 ns units
      if (!SetWaitableTimer(timer_.get(), &relative, 0, nullptr, nullptr, FALSE)) return;
      if (WaitForMultipleObjects(2, both, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) continue;
      if (due_us_.load() != due) continue;  // rested or moved meanwhile
    }
    in_flight_.store(true);
    if (!PostMessageW(window_.get(), kDueMessage, 0, 0)) {
      in_flight_.store(false);
      WaitForSingleObject(changed, INFINITE);  // try again at the next change
    }
  }
}

void DueMomentWaker::on_message() {
  in_flight_.store(false);
  const std::int64_t next = on_due_();
  // The handler rests the waker when the program's own loop runs again;
  // until then, the next due moment.
  if (due_us_.load(std::memory_order_relaxed) != kResting) {
    due_us_.store(next);
    SetEvent(changed_.get());
  }
}

LRESULT CALLBACK DueMomentWaker::window_proc(HWND hwnd, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == kDueMessage) {
    auto* self = reinterpret_cast<DueMomentWaker*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) self->on_message();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace pelvrin::win32
