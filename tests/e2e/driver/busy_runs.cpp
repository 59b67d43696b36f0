#include "busy_runs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "clicking_support.h"
#include "clock.h"
#include "drag.h"
#include "linux_process.h"
#include "process.h"
#include "windows_util.h"

namespace e2e {

bool in_move_loop(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         (info.flags & GUI_INMOVESIZE) != 0;
}

POINT caption_point(HWND window) {
  const RECT r = window_rect_of(window);
  for (int y = r.top + 2; y < r.top + 40; ++y) {
    const POINT p{r.left + 40, y};
    if (send(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == HTCAPTION) return p;
  }
  fail(format("no caption found in the window at %s", describe(r).c_str()));
}

namespace {

bool in_menu_loop(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

class Stall final : public Disturbance {
 public:
  explicit Stall(double seconds) : seconds_(seconds) {}
  void begin(BusyRun& run) override {
    pid_ = linux_pid_of_program(run.context.program);
    require(pid_ > 0, "the program's Linux process is found");
  }
  void during(BusyRun&) override {
    pump_for(300);
    require(hold_still(pid_, true), "the program's process is held still");
    pump_for(static_cast<DWORD>(seconds_ * 1000));
    require(hold_still(pid_, false), "the program's process goes on");
    pump_for(700);
  }
  ~Stall() override {
    if (pid_ > 0) hold_still(pid_, false);  // never leave it stopped
  }

 private:
  double seconds_;
  long pid_ = 0;
};

class SlowHook final : public Disturbance {
 public:
  explicit SlowHook(int delay_ms) : delay_ms_(delay_ms) {}
  void begin(BusyRun&) override {
    wchar_t driver[MAX_PATH];
    GetModuleFileNameW(nullptr, driver, MAX_PATH);
    std::wstring exe = driver;
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"slow_mouse_hook.exe";
    hook_.reset(new Process(Process::start(exe, std::to_wstring(delay_ms_))));
    const bool ready = wait_until(10000, [] {
      HANDLE e = OpenEventW(SYNCHRONIZE, FALSE, L"PelvrinE2eSlowHookReady");
      const bool set = e && WaitForSingleObject(e, 0) == WAIT_OBJECT_0;
      if (e) CloseHandle(e);
      return set;
    });
    require(ready, "the other program's slow low-level mouse hook is in place");
  }
  void end(BusyRun&) override {
    if (!hook_) return;
    PostThreadMessageW(hook_->main_thread_id(), WM_QUIT, 0, 0);
    DWORD code = 0;
    if (!hook_->wait_exit(5000, &code)) hook_->terminate();
    hook_.reset();
  }

 private:
  int delay_ms_;
  std::unique_ptr<Process> hook_;
};

class CaptionDrag final : public Disturbance {
 public:
  void during(BusyRun& run) override {
    const POINT grip = caption_point(run.app.main());
    require(move_cursor_to(grip), "the cursor is on the caption");
    LeftButtonHeld held;
    require(wait_until(2000, [&] { return in_move_loop(run.app.main()); }),
            "pressing the caption starts the system's move loop in the program");
    for (int step = 1; step <= 20; ++step) {
      pointer_step({grip.x + step * 3, grip.y + step * 2});
      pump_for(50);
    }
    held.release();
    require(wait_until(2000, [&] { return !in_move_loop(run.app.main()); }),
            "releasing the button ends the move loop");
  }
};

class SystemMenu final : public Disturbance {
 public:
  void during(BusyRun& run) override {
    HWND main = run.app.main();
    PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
    require(wait_until(2000, [&] { return in_menu_loop(main); }),
            "the system menu's loop runs in the program");
    pump_for(1000);
    for (int i = 0; i < 5 && in_menu_loop(main); ++i) {
      PostMessageW(main, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
      pump_for(100);
    }
    require(wait_until(2000, [&] { return !in_menu_loop(main); }), "the system menu is closed");
  }
};

// The longest run of arrivals less than half an interval apart.
std::size_t largest_burst(const std::vector<double>& times, std::size_t first, std::size_t end,
                          int interval_ms) {
  std::size_t largest = end > first ? 1 : 0, run = 1;
  for (std::size_t i = first + 1; i < end; ++i) {
    run = times[i] - times[i - 1] < interval_ms / 2000.0 ? run + 1 : 1;
    largest = std::max(largest, run);
  }
  return largest;
}

double share_on_time(const std::vector<DWORD>& stamps, std::size_t first, std::size_t end,
                     int interval_ms) {
  const long tolerance = std::max(1L, static_cast<long>(interval_ms) / 4);
  std::size_t gaps = 0, on_time = 0;
  for (std::size_t i = first + 1; i < end; ++i, ++gaps) {
    const long gap = static_cast<long>(stamps[i] - stamps[i - 1]);
    on_time += std::labs(gap - interval_ms) <= tolerance ? 1 : 0;
  }
  return gaps ? static_cast<double>(on_time) / static_cast<double>(gaps) : 0;
}

}  // namespace

std::unique_ptr<Disturbance> stall(double seconds) { return std::make_unique<Stall>(seconds); }
std::unique_ptr<Disturbance> slow_mouse_hook(int delay_ms) {
  return std::make_unique<SlowHook>(delay_ms);
}
std::unique_ptr<Disturbance> caption_drag() { return std::make_unique<CaptionDrag>(); }
std::unique_ptr<Disturbance> system_menu() { return std::make_unique<SystemMenu>(); }

BusyFigures busy_run(const CaseContext& context, ProgramWindow& app, int interval_ms,
                     bool foreground, Disturbance& disturbance) {
  BusyFigures f;
  const RECT main_rect = window_rect_of(app.main());
  TargetWindow counter(L"e2e busy counter", free_rect(main_rect, 300, 200),
                       TargetWindow::Record::releases_only);
  BusyRun run{context, app, counter};
  app.set_interval(interval_ms);
  app.set_background(!foreground);
  if (foreground) {
    require(move_cursor_to(counter.to_screen(POINT{100, 80})), "the cursor is on the counter");
  } else {
    require(move_cursor_to(free_point({main_rect, window_rect_of(counter.handle())})),
            "the cursor is parked away");
    app.set_target(counter.handle(), 100, 80);
  }
  pump_for(200);
  counter.clear();
  disturbance.begin(run);
  if (!app.press_and_wait_status(VK_F10, kStatusStarted)) {
    disturbance.end(run);
    return f;
  }
  f.started = true;
  wait_until(5000, [&] { return !counter.releases().empty(); });
  pump_for(400);
  const std::size_t first = counter.releases().size();
  disturbance.during(run);
  const std::size_t end = counter.releases().size();
  const DWORD pressed = GetTickCount();
  app.press_stop();
  wait_until(15000, [&] { return text_of(app.status()) == kStatusStopped; });
  for (std::size_t seen = SIZE_MAX; seen != counter.releases().size();) {
    seen = counter.releases().size();
    pump_for(500);
  }
  disturbance.end(run);

  const std::vector<DWORD>& stamps = counter.release_stamps();
  f.clicks = end - first;
  for (DWORD stamp : stamps) {
    if (static_cast<LONG>(stamp - pressed) > 0) {
      ++f.after_f11;
      f.f11_latency_ms = std::max<long>(f.f11_latency_ms, static_cast<LONG>(stamp - pressed));
    }
  }
  f.largest_burst = largest_burst(counter.releases(), first, end, interval_ms);
  f.on_time = share_on_time(stamps, first, end, interval_ms);
  return f;
}

std::string describe(const BusyFigures& f) {
  if (!f.started) return "F10 did not start clicking";
  return format("%zu clicks; after F11: %zu in %ld ms; largest burst %zu; %.0f %% on time", f.clicks,
                f.after_f11, f.f11_latency_ms, f.largest_burst, f.on_time * 100);
}

}  // namespace e2e
