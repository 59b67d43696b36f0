#include "target_window.h"

#include "clock.h"
#include "framework.h"
#include "windows_util.h"

namespace e2e {
namespace {

const wchar_t kClassName[] = L"PelvrinE2eTarget";

}  // namespace

std::string message_name(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
    case WM_MBUTTONUP: return "WM_MBUTTONUP";
    case WM_MBUTTONDBLCLK: return "WM_MBUTTONDBLCLK";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_XBUTTONDOWN: return "WM_XBUTTONDOWN";
    case WM_XBUTTONUP: return "WM_XBUTTONUP";
    case WM_XBUTTONDBLCLK: return "WM_XBUTTONDBLCLK";
    case WM_MOUSEHWHEEL: return "WM_MOUSEHWHEEL";
    default: return format("message 0x%04X", message);
  }
}

TargetWindow::TargetWindow(const std::wstring& caption, const RECT& outer, Record record)
    : record_(record) {
  register_window_class(kClassName, &TargetWindow::procedure);
  // Room ahead, so that timing the releases does not wait on a reallocation.
  releases_.reserve(1 << 16);
  stamps_.reserve(1 << 16);
  window_ = CreateWindowExW(0, kClassName, caption.c_str(), WS_OVERLAPPEDWINDOW, outer.left,
                            outer.top, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                            nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) fail(format("CreateWindowExW failed, error %lu", GetLastError()));
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  UpdateWindow(window_);
  pump_for(50);
}

TargetWindow::~TargetWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

std::vector<MouseMessage> TargetWindow::messages_of(UINT message) const {
  std::vector<MouseMessage> found;
  for (const MouseMessage& m : messages_)
    if (m.message == message) found.push_back(m);
  return found;
}

void TargetWindow::clear() {
  messages_.clear();
  releases_.clear();
  stamps_.clear();
  pressed_ = false;
  received_ = 0;
  odd_ = 0;
}

POINT TargetWindow::to_screen(POINT client) const {
  ClientToScreen(window_, &client);
  return client;
}

void TargetWindow::received(UINT message, WPARAM wparam, LPARAM lparam) {
  ++received_;
  if (record_ == Record::every_message)
    messages_.push_back(
        MouseMessage{message, wparam, lparam, static_cast<DWORD>(GetMessageTime())});
  switch (message) {
    case WM_LBUTTONDOWN:
      if (pressed_) ++odd_;
      pressed_ = true;
      break;
    case WM_LBUTTONUP:
      if (!pressed_) ++odd_;
      pressed_ = false;
      releases_.push_back(seconds_now());
      stamps_.push_back(static_cast<DWORD>(GetMessageTime()));
      break;
    case WM_MOUSEMOVE:
      break;
    default:
      ++odd_;
      break;
  }
}

LRESULT CALLBACK TargetWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TargetWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
    self->received(message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace e2e
