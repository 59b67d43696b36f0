// A program that nobody on this project wrote as the background target:
// Wine's own Notepad, whose Edit control takes posted clicks as a classic
// Win32 control does (the caret goes to the clicked character). Clicking in
// turn must keep such a target clicked at the interval.
#include "clicking_support.h"
#include "framework.h"
#include "process.h"
#include "program_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

// The caret's place in an edit control (the start of its selection).
DWORD caret_of(HWND edit) {
  DWORD start = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return start;
}

void notepad_target(const CaseContext& context) {
  ProgramWindow app(context);
  Process notepad = Process::start(L"C:\\windows\\system32\\notepad.exe");
  HWND edit = nullptr;
  require(wait_until(20000,
                     [&] {
                       for (HWND w : top_level_windows(notepad.id()))
                         if ((edit = FindWindowExW(w, nullptr, L"Edit", nullptr))) return true;
                       return false;
                     }),
          "Notepad's window with its Edit control is up");
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0123456789 abcdefghij"));
  const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, 7, 0);
  const int x = static_cast<short>(LOWORD(at)) + 1, y = static_cast<short>(HIWORD(at)) + 4;
  ready_background_clicking(app, window_rect_of(GetAncestor(edit, GA_ROOT)));
  app.set_interval(20);
  app.set_target(edit, x, y);
  say("  Notepad's Edit %s, character 7 at client %d,%d", utf8(handle_text(edit)).c_str(), x, y);

  for (DWORD place : {DWORD{0}, DWORD{15}}) {
    SendMessageW(edit, EM_SETSEL, place, place);
    require(app.press_and_wait_status(VK_F10, kStatusStarted), "F10: the status reads 自动点击已经开始");
    const bool moved = wait_until(3000, [&] { return caret_of(edit) == 7; });
    check(moved, format("the clicks put the caret from %lu at character 7 (it is at %lu)",
                        static_cast<unsigned long>(place),
                        static_cast<unsigned long>(caret_of(edit))));
    // Moved away again while the clicks go on, it comes back at the next one.
    SendMessageW(edit, EM_SETSEL, 2, 2);
    check(wait_until(3000, [&] { return caret_of(edit) == 7; }),
          "the clicks go on: the caret moved away comes back to character 7");
    require(app.press_and_wait_status(VK_F11, kStatusStopped), "F11: the status reads 自动点击已经停止");
  }
  check_equal(text_of(app.status()), kStatusStopped, "the status at the end");
  notepad.terminate();
  app.close_and_check_exit();
}

const CaseRegistration notepad_registration{
    "notepad-target", "Wine's Notepad takes the background clicks in its Edit control",
    &notepad_target};

}  // namespace
}  // namespace e2e
