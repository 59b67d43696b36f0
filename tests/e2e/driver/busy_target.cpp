#include "busy_target.h"

#include "clicking_support.h"
#include "clock.h"
#include "framework.h"
#include "windows_util.h"

namespace e2e {
namespace {

const wchar_t kClassName[] = L"PelvrinE2eBusyTarget";
// Sent (not posted), so that the thread handles it before the clicks that
// wait in its queue.
constexpr UINT kStopTaking = WM_APP + 0x31;

}  // namespace

BusyTarget::BusyTarget(const RECT& outer) {
  ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  stopped_event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  resume_ = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  if (!ready_ || !stopped_event_ || !resume_) fail("CreateEventW failed");
  release_times_.reserve(1 << 16);
  register_window_class(kClassName, &BusyTarget::procedure);
  thread_ = std::thread([this, outer] { run(outer); });
  if (WaitForSingleObject(ready_, 10000) != WAIT_OBJECT_0 || window_ == nullptr)
    fail("the busy target's window was not made within 10 s");
}

BusyTarget::~BusyTarget() {
  SetEvent(resume_);
  if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
  if (thread_.joinable()) thread_.join();
  CloseHandle(ready_);
  CloseHandle(stopped_event_);
  CloseHandle(resume_);
}

void BusyTarget::run(const RECT& outer) {
  HWND window = CreateWindowExW(0, kClassName, L"e2e busy target", WS_OVERLAPPEDWINDOW,
                                outer.left, outer.top, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
  window_ = window;
  if (window != nullptr) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
  }
  SetEvent(ready_);
  if (window == nullptr) return;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void BusyTarget::stop_taking(DWORD ms) {
  ResetEvent(resume_);
  SendNotifyMessageW(window_, kStopTaking, ms, 0);
  if (WaitForSingleObject(stopped_event_, 10000) != WAIT_OBJECT_0)
    fail("the busy target did not stop taking messages within 10 s");
}

void BusyTarget::resume() { SetEvent(resume_); }

std::size_t BusyTarget::releases() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return release_times_.size();
}

std::size_t BusyTarget::releases_since(double since) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t n = 0;
  for (double t : release_times_) n += t >= since ? 1 : 0;
  return n;
}

RECT ready_at_one_ms(const ProgramWindow& app) {
  const RECT place = free_rect(window_rect_of(app.main()), 320, 200);
  ready_background_clicking(app, place);
  app.set_interval(1);
  return place;
}

void start_clicking_into(const ProgramWindow& app, const BusyTarget& target) {
  app.set_target(target.handle(), 40, 30);
  require(app.press_and_wait_status(VK_F10, kStatusStarted), "F10: the status reads 自动点击已经开始");
  const std::size_t before = target.releases();
  const bool arrived = wait_until(5000, [&] { return target.releases() >= before + 20; });
  require(arrived, format("clicks arrive at the target (%zu, 20 wanted within 5 s)",
                          target.releases() - before));
}

std::size_t clicks_after_stop(const ProgramWindow& app, const BusyTarget& target,
                              DWORD settle_ms) {
  const double stopped = seconds_now();
  require(app.press_and_wait_status(VK_F11, kStatusStopped), "F11: the status reads 自动点击已经停止");
  require(wait_until(60000, [&] { return target.taking(); }), "the target takes messages again");
  pump_for(settle_ms);
  return target.releases_since(stopped);
}

LRESULT CALLBACK BusyTarget::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<BusyTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case kStopTaking:
      // Neither sleeping nor waiting on an event takes any message.
      self->stopped_.store(true);
      SetEvent(self->stopped_event_);
      WaitForSingleObject(self->resume_, static_cast<DWORD>(wparam));
      self->stopped_.store(false);
      return 0;
    case WM_LBUTTONDOWN:
      if (DWORD cost = self->press_cost_ms_.load()) Sleep(cost);
      return 0;
    case WM_LBUTTONUP: {
      std::lock_guard<std::mutex> lock(self->mutex_);
      self->release_times_.push_back(seconds_now());
      return 0;
    }
    case WM_MOUSEMOVE:
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ++self->odd_;
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace e2e
