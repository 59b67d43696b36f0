// A window of the driver's own that records the mouse messages it
// receives, whether posted, sent or produced by real input. Cases that
// click, or that post clicks to a picked window, aim at it; the click-rate
// benchmark and the soak time its left-button releases.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct MouseMessage {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  DWORD time;  // GetMessageTime() when it was handled
  int x() const { return static_cast<short>(LOWORD(lparam)); }
  int y() const { return static_cast<short>(HIWORD(lparam)); }
};

// "WM_LBUTTONDOWN" etc.
std::string message_name(UINT message);

class TargetWindow {
 public:
  // What the window keeps of each mouse message. Long runs at a high click
  // rate (the soak, the benchmark) keep only the releases' times, so that
  // the driver's memory does not grow with every message.
  enum class Record { every_message, releases_only };

  // A visible top-level window with the given caption and outer
  // rectangle (screen coordinates), brought to the front.
  TargetWindow(const std::wstring& caption, const RECT& outer,
               Record record = Record::every_message);
  ~TargetWindow();
  TargetWindow(const TargetWindow&) = delete;
  TargetWindow& operator=(const TargetWindow&) = delete;

  HWND handle() const { return window_; }

  // Client mouse messages (WM_MOUSEFIRST..WM_MOUSELAST) received so far;
  // none with Record::releases_only. Messages are only received while the
  // driver pumps (pump_for, wait_until, Process::wait_exit).
  const std::vector<MouseMessage>& messages() const { return messages_; }
  std::vector<MouseMessage> messages_of(UINT message) const;

  // Times (seconds_now()) of the WM_LBUTTONUP messages received so far.
  const std::vector<double>& releases() const { return releases_; }
  // Their message times (GetMessageTime, in ms): when each was posted or,
  // for real input, when the event entered the input stream.
  const std::vector<DWORD>& release_stamps() const { return stamps_; }
  // How many client mouse messages were received, kept or not.
  std::size_t received() const { return received_; }
  // Messages other than a left press, a left release or a move, and
  // presses and releases that did not alternate.
  long long odd_messages() const { return odd_; }

  // Forgets everything received so far.
  void clear();

  // A client point in screen coordinates.
  POINT to_screen(POINT client) const;

 private:
  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
  void received(UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;
  Record record_;
  std::vector<MouseMessage> messages_;
  std::vector<double> releases_;
  std::vector<DWORD> stamps_;
  bool pressed_ = false;
  std::size_t received_ = 0;
  long long odd_ = 0;
};

}  // namespace e2e
