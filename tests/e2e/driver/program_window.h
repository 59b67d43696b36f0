// The program under test, seen from outside through its main window: the
// controls the cases drive, their texts, and the ways a user (keys, clicks)
// or another program (window messages) works them.
#pragma once

#include <windows.h>

#include <string>

#include "framework.h"
#include "process.h"

namespace e2e {

// Control ids of the main window's controls that the cases drive or read.
namespace ids {
constexpr int kPicker = 1;          // 图片框_捕获鼠标
constexpr int kLabelClientX = 3;    // 标签15: a copy of 编辑框_Y
constexpr int kLabelClientY = 4;    // 标签14: a copy of 编辑框_X
constexpr int kStatus = 11;         // 标签7
constexpr int kBackgroundBox = 17;  // 选择框1
constexpr int kSpeed = 18;          // 标签2
constexpr int kSlider = 19;         // 滑块条1
constexpr int kFieldClientY = 21;   // 编辑框_X: holds the client y
constexpr int kFieldClientX = 22;   // 编辑框_Y: holds the client x
constexpr int kFieldHandle = 23;    // 编辑框_窗口句柄
constexpr int kFieldTitle = 25;     // 编辑框_窗口标题
}  // namespace ids

extern const wchar_t kStatusStarted[];     // "自动点击已经开始"
extern const wchar_t kStatusStopped[];     // "自动点击已经停止"
extern const wchar_t kStatusRefused[];     // "点击被目标拒绝": the system refuses the clicks
extern const wchar_t kBackgroundOff[];     // "开启后台": the box is unticked
extern const wchar_t kBackgroundOn[];      // "关闭后台": the box is ticked
std::wstring speed_text(int interval_ms);  // "当前速度：<n>毫秒/次"

// A window handle as the target field holds it (and the picker writes it):
// signed decimal of its 32-bit value.
std::wstring handle_text(HWND window);

// The target fields and the two coordinate labels, as texts.
struct PickerFields {
  std::wstring handle, title, client_x, client_y, label_x, label_y;
  bool operator==(const PickerFields& o) const {
    return handle == o.handle && title == o.title && client_x == o.client_x &&
           client_y == o.client_y && label_x == o.label_x && label_y == o.label_y;
  }
  bool operator!=(const PickerFields& o) const { return !(*this == o); }
};
std::string describe(const PickerFields& f);

// The running program and its controls, looked up once when it has started.
class ProgramWindow {
 public:
  // Starts the program and waits for its main window (start_program).
  explicit ProgramWindow(const std::wstring& program);
  explicit ProgramWindow(const CaseContext& context) : ProgramWindow(context.program) {}

  HWND main() const { return started_.main; }
  Process& process() { return started_.process; }
  const Process& process() const { return started_.process; }
  HWND status() const { return status_; }
  HWND speed() const { return speed_; }
  HWND background_box() const { return box_; }
  HWND slider() const { return slider_; }
  HWND picker() const { return picker_; }
  HWND field_handle() const { return field_handle_; }
  HWND field_client_x() const { return field_x_; }
  HWND field_client_y() const { return field_y_; }

  // Presses F10 or F11 through the input stream (keybd_event), which fires
  // the global hotkey whatever window has the focus.
  void press_start() const;
  void press_stop() const;
  // Presses the key and waits (up to 3 s) for the status label to read
  // `expected`; true when it does.
  bool press_and_wait_status(BYTE key, const std::wstring& expected) const;

  // Moves the slider to `interval_ms` with the keys a user would press
  // (Home, then Page Down and Right) and requires the speed label to follow.
  void set_interval(int interval_ms) const;
  // One key sent to the slider, as its own keyboard handling gets it.
  void slider_key(BYTE key) const;

  // Ticks or unticks the background box with BM_CLICK, as a click does,
  // when it is not as wanted; requires the box's caption to follow within
  // 2 s and the picker within 3 s (enabled exactly in background mode: the
  // program mirrors the box onto it on its next timer tick).
  void set_background(bool on) const;
  bool box_ticked() const;

  // Writes the three target fields with WM_SETTEXT.
  void set_target_texts(const std::wstring& handle, const std::wstring& client_x,
                        const std::wstring& client_y) const;
  void set_target(HWND window, int client_x, int client_y) const;

  // The target fields and the coordinate labels as they read now.
  PickerFields fields() const;
  // Whether the client x and y fields read x and y (two messages, not six).
  bool point_reads(long x, long y) const;
  // The window holding the mouse capture in the program's GUI thread.
  HWND capture() const;

  // The picker's centre, in screen coordinates.
  POINT picker_centre() const;
  // The picker's interior (inside its border), in screen coordinates.
  RECT picker_interior() const;

  // True while the process runs and its main window answers a message.
  bool alive() const;

  // Posts WM_CLOSE and checks that the process ends with exit code 0.
  void close_and_check_exit();

 private:
  Started started_;
  HWND status_, speed_, box_, slider_, picker_;
  HWND field_handle_, field_x_, field_y_;
};

}  // namespace e2e
