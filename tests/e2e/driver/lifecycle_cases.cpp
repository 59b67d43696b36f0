// The life of the process seen from outside: the hotkeys are held before
// the window shows, and a normal close runs the exit routine exactly once.
#include <string>

#include "files.h"
#include "framework.h"
#include "process.h"
#include "program_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

// A window of the driver's own, active when the program starts, as the
// window the user started it from would be. With the program's thread
// sharing the driver's input state, the program's window takes the
// activation from this one when it shows: the system then sends this
// window WM_ACTIVATEAPP (deactivated, naming the program's thread) and
// waits for the answer, so the program stands still inside its show while
// the watcher looks: is its window visible, and are F10 and F11 taken?
class ShowWatcher {
 public:
  ShowWatcher() {
    static bool registered = false;
    if (!registered) {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &ShowWatcher::procedure;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      wc.lpszClassName = kClass;
      if (!RegisterClassW(&wc)) fail(format("RegisterClassW failed, error %lu", GetLastError()));
      registered = true;
    }
    window_ = CreateWindowExW(0, kClass, L"e2e show watcher", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                              20, 240, 120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) fail(format("CreateWindowExW failed, error %lu", GetLastError()));
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ShowWatcher() { DestroyWindow(window_); }
  ShowWatcher(const ShowWatcher&) = delete;
  ShowWatcher& operator=(const ShowWatcher&) = delete;

  HWND handle() const { return window_; }
  void watch(DWORD program_pid) { pid_ = program_pid; }

  struct Seen {
    bool deactivated = false;  // WM_ACTIVATEAPP came, naming the program's thread
    bool window_visible = false;
    bool f10_taken = false, f11_taken = false;
  };
  const Seen& seen() const { return seen_; }

 private:
  static constexpr wchar_t kClass[] = L"PelvrinE2eShowWatcher";
  static constexpr int kProbeId = 0x5EE1;

  // Whether another window holds `key`: registering it here must fail.
  bool taken(UINT key) {
    if (RegisterHotKey(window_, kProbeId, 0, key)) {
      UnregisterHotKey(window_, kProbeId);
      return false;
    }
    return true;
  }

  void on_deactivated(DWORD thread) {
    if (seen_.deactivated || pid_ == 0) return;
    // The thread's process: a window of it tells.
    bool program_thread = false;
    for (HWND w : top_level_windows(pid_))
      if (GetWindowThreadProcessId(w, nullptr) == thread) program_thread = true;
    if (!program_thread) return;
    seen_.deactivated = true;
    for (HWND w : top_level_windows(pid_))
      if (caption_of(w) == kMainCaption && IsWindowVisible(w)) seen_.window_visible = true;
    seen_.f10_taken = taken(VK_F10);
    seen_.f11_taken = taken(VK_F11);
  }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<ShowWatcher*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message == WM_ACTIVATEAPP && !wparam)
      self->on_deactivated(static_cast<DWORD>(lparam));
    return DefWindowProcW(window, message, wparam, lparam);
  }

  HWND window_ = nullptr;
  DWORD pid_ = 0;
  Seen seen_;
};

void hotkeys_before_show_case(const CaseContext& context) {
  ShowWatcher watcher;
  SetForegroundWindow(watcher.handle());
  require(wait_until(5000, [&] { return GetForegroundWindow() == watcher.handle(); }),
          "the driver's window is in the foreground before the program starts");

  Process process = Process::start(context.program);
  watcher.watch(process.id());
  // The program's thread joins the driver's input state, in which the
  // watcher is the active window: activating its own window then sends
  // the watcher WM_ACTIVATEAPP and waits for the answer. (Without this,
  // Wine only notifies the window that loses the foreground, and does not
  // wait.) Attaching can fail for the moment the new thread is not ready.
  const DWORD own_thread = GetCurrentThreadId();
  bool attached = false;
  wait_briefly(5000, [&] {
    return attached = AttachThreadInput(process.main_thread_id(), own_thread, TRUE) != FALSE;
  });
  require(attached, "the program's thread shares the driver's input state");
  require(find_window(process.id(), nullptr, kMainCaption) == nullptr,
          "it does so before the program's window shows");
  const HWND main = wait_for_window(process, nullptr, kMainCaption, 30000);
  wait_until(10000, [&] { return watcher.seen().deactivated; });
  AttachThreadInput(process.main_thread_id(), own_thread, FALSE);
  const ShowWatcher::Seen& seen = watcher.seen();
  require(seen.deactivated,
          "when the program's window showed, it took the activation from the driver's window");
  check(seen.window_visible, "at that moment the program's window was visible");
  check(seen.f10_taken, "at that moment F10 was already taken (by the program)");
  check(seen.f11_taken, "at that moment F11 was already taken (by the program)");

  // And they are the program's: F10 starts clicking.
  WaitForInputIdle(process.handle(), 10000);
  HWND status = control(main, ids::kStatus);
  press_key(VK_F10);
  check(wait_until(3000, [&] { return text_of(status) == kStatusStarted; }),
        "F10 starts the program's clicking");
  press_key(VK_F11);
  check(wait_until(3000, [&] { return text_of(status) == kStatusStopped; }),
        "F11 stops it");
  PostMessageW(main, WM_CLOSE, 0, 0);
  process.expect_exit(15000, 0, "after WM_CLOSE");
}

// The trace file of pelvrin_exit_trace.exe, beside the program's log in the
// case's work directory.
std::wstring exit_trace_path() {
  const std::wstring log = windows_path(environment(L"PELVRIN_E2E_PROGRAM_LOG"));
  if (log.empty()) fail("PELVRIN_E2E_PROGRAM_LOG is not set: run the driver through run_case.sh");
  return log.substr(0, log.find_last_of(L'\\') + 1) + L"exit-trace.log";
}

int lines_in(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// The program built with a traced exit routine (pelvrin_exit_trace.exe):
// nothing runs it while the window lives; a normal close runs it once.
void exit_routine_once_case(const CaseContext& context) {
  const std::wstring trace = exit_trace_path();
  DeleteFileW(trace.c_str());
  SetEnvironmentVariableW(L"PELVRIN_E2E_EXIT_TRACE", trace.c_str());
  ProgramWindow program(context);
  pump_for(500);
  check_equal(lines_in(read_file(trace)), 0, "runs of the exit routine while the window lives");
  program.close_and_check_exit();
  const std::string lines = read_file(trace);
  check(lines == "exit routine\n",
        format("after the close the exit routine has run once (trace: %d line(s))",
               lines_in(lines)));
}

const CaseRegistration hotkeys_before_show_registration{
    "hotkeys-before-show", "F10 and F11 are taken by the time the window shows",
    &hotkeys_before_show_case};
const CaseRegistration exit_routine_once_registration{
    "exit-routine-once", "a normal close runs the exit routine once (traced test build)",
    &exit_routine_once_case};

}  // namespace
}  // namespace e2e
