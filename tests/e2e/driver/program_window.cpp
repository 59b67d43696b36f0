#include "program_window.h"

#include <cstdint>

#include "points.h"
#include "windows_util.h"

namespace e2e {

const wchar_t kStatusStarted[] = L"自动点击已经开始";
const wchar_t kStatusStopped[] = L"自动点击已经停止";
const wchar_t kStatusRefused[] = L"点击被目标拒绝";
const wchar_t kBackgroundOff[] = L"开启后台";
const wchar_t kBackgroundOn[] = L"关闭后台";

std::wstring speed_text(int interval_ms) {
  return L"当前速度：" + std::to_wstring(interval_ms) + L"毫秒/次";
}

std::wstring handle_text(HWND window) {
  const auto value = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window));
  return std::to_wstring(value);
}

std::string describe(const PickerFields& f) {
  return format("handle %s, title %s, 编辑框_Y (x) %s, 编辑框_X (y) %s, 标签14 %s, 标签15 %s",
                quoted(f.handle).c_str(), quoted(f.title).c_str(), quoted(f.client_x).c_str(),
                quoted(f.client_y).c_str(), quoted(f.label_y).c_str(), quoted(f.label_x).c_str());
}

// ---------------------------------------------------------------------------

ProgramWindow::ProgramWindow(const std::wstring& program) : started_(start_program(program)) {
  HWND m = started_.main;
  status_ = control(m, ids::kStatus);
  speed_ = control(m, ids::kSpeed);
  box_ = control(m, ids::kBackgroundBox);
  slider_ = control(m, ids::kSlider);
  picker_ = control(m, ids::kPicker);
  field_handle_ = control(m, ids::kFieldHandle);
  field_x_ = control(m, ids::kFieldClientX);
  field_y_ = control(m, ids::kFieldClientY);
}

void ProgramWindow::press_start() const { press_key(VK_F10); }
void ProgramWindow::press_stop() const { press_key(VK_F11); }

bool ProgramWindow::press_and_wait_status(BYTE key, const std::wstring& expected) const {
  press_key(key);
  return wait_until(3000, [&] { return text_of(status_) == expected; });
}

void ProgramWindow::slider_key(BYTE key) const {
  // Sent rather than posted, so that the label can be read as soon as the
  // key has been handled.
  send(slider_, WM_KEYDOWN, key, 1);
  send(slider_, WM_KEYUP, key, 0xC0000001);
}

void ProgramWindow::set_interval(int interval_ms) const {
  slider_key(VK_HOME);
  for (int i = 0; i < (interval_ms - 1) / 5; ++i) slider_key(VK_NEXT);  // page size 5
  for (int i = 0; i < (interval_ms - 1) % 5; ++i) slider_key(VK_RIGHT);
  const std::wstring label = text_of(speed_);
  if (label != speed_text(interval_ms))
    fail(format("the slider should be at %d ms, but the speed label reads %s", interval_ms,
                quoted(label).c_str()));
}

bool ProgramWindow::box_ticked() const { return send(box_, BM_GETCHECK) == BST_CHECKED; }

void ProgramWindow::set_background(bool on) const {
  if (box_ticked() != on) {
    say("  BM_CLICK on 选择框1 to turn background mode %s", on ? "on" : "off");
    send(box_, BM_CLICK);
  }
  require(box_ticked() == on, format("the background box is %s", on ? "ticked" : "unticked"));
  const std::wstring caption = on ? kBackgroundOn : kBackgroundOff;
  const bool followed = wait_until(2000, [&] { return text_of(box_) == caption; });
  require(followed, format("the box's caption became %s (it reads %s)", quoted(caption).c_str(),
                           quoted(text_of(box_)).c_str()));
  const bool picker_followed =
      wait_until(3000, [&] { return (IsWindowEnabled(picker_) != FALSE) == on; });
  require(picker_followed,
          format("the picker is %s within 3 s", on ? "enabled" : "still disabled"));
}

void ProgramWindow::set_target_texts(const std::wstring& handle, const std::wstring& client_x,
                                     const std::wstring& client_y) const {
  send(field_handle_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(handle.c_str()));
  send(field_x_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(client_x.c_str()));
  send(field_y_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(client_y.c_str()));
  require(text_of(field_handle_) == handle && text_of(field_x_) == client_x &&
              text_of(field_y_) == client_y,
          "the target fields hold the written texts");
}

void ProgramWindow::set_target(HWND window, int client_x, int client_y) const {
  set_target_texts(handle_text(window), std::to_wstring(client_x), std::to_wstring(client_y));
}

PickerFields ProgramWindow::fields() const {
  HWND m = main();
  PickerFields f;
  f.handle = text_of(field_handle_);
  f.title = text_of(control(m, ids::kFieldTitle));
  f.client_x = text_of(field_x_);
  f.client_y = text_of(field_y_);
  f.label_x = text_of(control(m, ids::kLabelClientX));
  f.label_y = text_of(control(m, ids::kLabelClientY));
  return f;
}

bool ProgramWindow::point_reads(long x, long y) const {
  return text_of(field_x_) == std::to_wstring(x) && text_of(field_y_) == std::to_wstring(y);
}

HWND ProgramWindow::capture() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(started_.process.main_thread_id(), &info)) return nullptr;
  return info.hwndCapture;
}

POINT ProgramWindow::picker_centre() const {
  RECT r{};
  GetWindowRect(picker_, &r);
  return centre_of(r);
}

RECT ProgramWindow::picker_interior() const {
  RECT r{};
  GetClientRect(picker_, &r);
  MapWindowPoints(picker_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool ProgramWindow::alive() const {
  if (!started_.process.running()) return false;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(started_.main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

void ProgramWindow::close_and_check_exit() {
  say("  WM_CLOSE to the main window");
  PostMessageW(started_.main, WM_CLOSE, 0, 0);
  started_.process.expect_exit(15000, 0, "after WM_CLOSE");
}

}  // namespace e2e
