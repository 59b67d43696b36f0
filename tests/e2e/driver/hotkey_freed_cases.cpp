// A hotkey that another program holds when the program starts and gives up
// later: the program takes it within a second or two, without a restart,
// and the status stops warning about it; while the key is still taken, the
// other key's status text does not hide the warning for good.
#include "clicking_support.h"
#include "framework.h"
#include "program_window.h"
#include "windows_util.h"

namespace e2e {
namespace {

const wchar_t kF10Taken[] = L"F10热键被占用";

void hotkey_freed_case(const CaseContext& context) {
  HotkeyHolder holder;
  require(holder.take(VK_F10), "the driver registers F10 before the program starts");
  ProgramWindow app(context);
  check_equal(text_of(app.status()), kF10Taken, "the status names the taken key");

  say("-- F11 while F10 is still taken");
  check(app.press_and_wait_status(VK_F11, kStatusStopped), "F11: the status reads 自动点击已经停止");
  const bool back = wait_until(4000, [&] { return text_of(app.status()) == kF10Taken; });
  check(back, "the warning comes back within 4 s; the status reads " + quoted(text_of(app.status())));
  press_key(VK_F10);
  check(wait_until(3000, [&] { return holder.fired() == 1; }),
        format("F10 still fires the driver's hotkey (%d so far)", holder.fired()));

  say("-- the driver gives F10 up");
  require(holder.give_up(), "UnregisterHotKey");
  const ULONGLONG given_up = GetTickCount64();
  const bool cleared = wait_until(3000, [&] { return text_of(app.status()) != kF10Taken; });
  check(cleared, format("the warning is gone %llu ms after", GetTickCount64() - given_up));
  check_equal(text_of(app.status()), L"", "the status after the warning went");
  check(app.press_and_wait_status(VK_F10, kStatusStarted),
        "F10 now starts clicking: the status reads 自动点击已经开始");
  check_equal(holder.fired(), 1, "the driver's own hotkey fired no more");
  check(app.press_and_wait_status(VK_F11, kStatusStopped), "F11 stops it");
  pump_for(1500);
  check_equal(text_of(app.status()), kStatusStopped, "no warning comes back: nothing is taken");
  app.close_and_check_exit();
}

const CaseRegistration hotkey_freed_registration{
    "hotkey-freed", "F10 held by another program at the start and given up later becomes ours",
    &hotkey_freed_case};

}  // namespace
}  // namespace e2e
