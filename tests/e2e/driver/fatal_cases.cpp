// A fatal run-time error shows the box titled "错误" with the error icon
// and its message, and waits for OK: meanwhile nothing of the program runs
// (no timer, no hotkey). After OK the process ends with exit code -1,
// without opening the home page. Three ways there:
//  - fatal: a layout that the run time refuses, before any window exists;
//  - fatal-after-window: a control that the system refuses to create, after
//    the main window was made;
//  - fatal-memory: an allocation that fails while the window lives and
//    clicks.
#include "browser_record.h"
#include "clicking_support.h"
#include "framework.h"
#include "process.h"
#include "program_window.h"
#include "screen_capture.h"
#include "target_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

const wchar_t kBoxCaption[] = L"错误";
const wchar_t kLoadFailed[] = L"载入启动窗口失败";
const wchar_t kOutOfMemory[] = L"内存不足";

// The box's static texts (the message, and any other label).
std::vector<std::wstring> static_texts(HWND box) {
  std::vector<std::wstring> texts;
  for (HWND w : descendants(box)) {
    if (_wcsicmp(class_of(w).c_str(), L"Static") != 0) continue;
    if ((GetWindowLongW(w, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
    std::wstring text = text_of(w);
    if (!text.empty()) texts.push_back(text);
  }
  return texts;
}

// The test build's request to fail the next allocation (failing_allocation.cpp).
std::wstring format_wide_fail_request(DWORD process_id) {
  return L"Pelvrin.E2E.FailNextAllocation." + std::to_wstring(process_id);
}

// The standard icon shown in the box, told apart by its pixels.
void check_error_icon(HWND box) {
  HWND icon_static = nullptr;
  for (HWND w : descendants(box))
    if (_wcsicmp(class_of(w).c_str(), L"Static") == 0 &&
        (GetWindowLongW(w, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(w))
      icon_static = w;
  if (!check(icon_static != nullptr, "the box shows an icon")) return;
  RECT r{};
  GetWindowRect(icon_static, &r);
  const StandardIcon seen = identify_standard_icon(r);
  check(seen.id == IDI_HAND, format("the icon is the error icon (looks most like %s, %.0f%% of its "
                                    "pixels match)",
                                    seen.name, seen.match * 100));
}

// The box's texts and icon, and that it waits: it is still there, and the
// process still runs, a second later.
void check_box(Process& process, HWND box, const wchar_t* expected_text) {
  say("  the box %s is shown", quoted(kBoxCaption).c_str());
  pump_for(300);  // let it paint
  bool found = false;
  for (const std::wstring& t : static_texts(box)) {
    say("  box text %s", quoted(t).c_str());
    found = found || t == expected_text;
  }
  check(found, "the box says " + quoted(expected_text));
  check_error_icon(box);
  pump_for(1000);
  check(process.running() && IsWindow(box) && IsWindowVisible(box),
        "a second later the box still waits for OK");
}

// Presses OK: the process ends with -1 and no home page was opened.
void press_ok_and_check_end(Process& process, HWND box) {
  HWND ok = GetDlgItem(box, IDOK);
  require(ok != nullptr, "the box has an OK button");
  say("  pressing OK (BM_CLICK)");
  PostMessageW(ok, BM_CLICK, 0, 0);
  process.expect_exit(15000, 0xFFFFFFFFu, "after OK");
  check(wait_for_browser_calls(3000, 500).empty(), "no home page was opened");
}

// Loading fails (before or after the window was made): the box, and never
// the main window.
void failed_load_case(const CaseContext& context) {
  clear_browser_record();
  Process process = Process::start(context.program);
  // A run time that showed the window anyway fails here at once rather
  // than after a timeout.
  HWND box = nullptr, main = nullptr;
  wait_until(30000, [&] {
    box = find_window(process.id(), L"#32770", kBoxCaption);
    main = find_window(process.id(), nullptr, kMainCaption);
    return box != nullptr || main != nullptr || !process.running();
  });
  require(main == nullptr, "the main window is not shown");
  if (box == nullptr) box = wait_for_window(process, L"#32770", kBoxCaption, 0);  // tells why not
  check_box(process, box, kLoadFailed);

  // Nothing else: no main window, no second box.
  int other_windows = 0;
  for (HWND w : top_level_windows(process.id())) {
    if (w == box || !IsWindowVisible(w)) continue;
    ++other_windows;
    say("  also shown: %s %s", utf8(class_of(w)).c_str(), quoted(caption_of(w)).c_str());
  }
  check(other_windows == 0, "the box is the only window the process shows");

  RECT area{};
  GetWindowRect(box, &area);
  request_screenshot("fatal-box", area);
  press_ok_and_check_end(process, box);
}

// Memory runs out while background clicking runs: the box, and under it
// no more clicks, and hotkeys that do nothing.
void memory_case(const CaseContext& context) {
  clear_browser_record();
  ProgramWindow app(context);
  const RECT place = free_rect(window_rect_of(app.main()), 200, 150);
  ready_background_clicking(app, place);
  TargetWindow target(L"e2e click target", place);
  // Leading blanks, which the program skips, make the handle text long
  // enough that every read of it takes memory from the heap.
  app.set_target_texts(std::wstring(24, L' ') + handle_text(target.handle()), L"10", L"10");
  require(app.press_and_wait_status(VK_F10, kStatusStarted), "F10 starts clicking");
  require(wait_until(5000, [&] { return target.messages_of(WM_LBUTTONUP).size() >= 3; }),
          "clicks reach the target");

  const std::wstring request = format_wide_fail_request(app.process().id());
  HANDLE fail_next = OpenEventW(EVENT_MODIFY_STATE, FALSE, request.c_str());
  require(fail_next != nullptr, "the test build offers " + utf8(request));
  say("  the next allocation fails");
  SetEvent(fail_next);
  CloseHandle(fail_next);
  HWND box = wait_for_window(app.process(), L"#32770", kBoxCaption, 10000);
  target.clear();
  check_box(app.process(), box, kOutOfMemory);
  check(target.messages_of(WM_LBUTTONUP).empty(), "no click under the box");

  say("  F11, then F10, under the box");
  app.press_stop();
  pump_for(700);
  check_equal(text_of(app.status()), kStatusStarted, "F11 did nothing: the status is unchanged");
  app.press_start();
  pump_for(1000);
  check(target.messages_of(WM_LBUTTONUP).empty(), "F10 started no clicks");
  check(IsWindow(app.main()) != FALSE, "the main window is still there");
  press_ok_and_check_end(app.process(), box);
}

const CaseRegistration fatal_registration{
    "fatal", "a refused layout: error box, then exit code -1", &failed_load_case};
const CaseRegistration after_window_registration{
    "fatal-after-window", "a control refused after the window was made: box, -1, no home page",
    &failed_load_case};
const CaseRegistration memory_registration{
    "fatal-memory", "memory runs out while clicking: box, nothing under it, -1, no home page",
    &memory_case};

}  // namespace
}  // namespace e2e
