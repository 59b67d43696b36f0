// The window read from another process as a screen reader reads it: the
// drawn link and picker say what they are (name, role, state, value,
// default action), the link's default action opens the home page once, the
// link is reached with Tab and opened with Enter and Space, and the status
// label announces each new text after F10 and F11 are pressed while
// another program has the focus.
#include <cstdint>
#include <string>
#include <vector>

#include <initguid.h>
#include <oleacc.h>

#include "accessible_reader.h"
#include "browser_record.h"
#include "drag.h"
#include "framework.h"
#include "program_window.h"
#include "screen_capture.h"
#include "target_window.h"
#include "windows_util.h"

#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

namespace e2e {
namespace {

constexpr int kLinkId = 6;  // 超级链接框1
const wchar_t kPickerName[] = L"勾选开启后台后将这个十字架拖到你要点击的位置即可";
const wchar_t kPickerDescription[] =
    L"开启后台功能后，将十字架拖到需要点击的位置，按F10，然后就可以去做其他的事情了。";
const wchar_t kLinkAction[] = L"跳转";

bool has(long state, long flag) { return (state & flag) != 0; }

void check_link(const AccessibleReading& r, bool visited) {
  say("  link: %s", describe(r).c_str());
  check(r.hr == S_OK, "every question to the link is answered");
  check_equal(r.name, L"pelvrin.example", "the link's name is its caption");
  check_equal(r.value, wide(PELVRIN_HOME_PAGE), "the link's value is its address");
  check_equal(r.role, ROLE_SYSTEM_LINK, "the link's role");
  check_equal(r.default_action, kLinkAction, "the link's default action");
  check(has(r.state, STATE_SYSTEM_LINKED) && has(r.state, STATE_SYSTEM_FOCUSABLE),
        "the link is linked and focusable");
  check(has(r.state, STATE_SYSTEM_TRAVERSED) == visited,
        visited ? "the link reads as visited" : "the link does not read as visited yet");
}

void check_picker(const AccessibleReading& r, bool available, bool dragged) {
  say("  picker: %s", describe(r).c_str());
  check(r.hr == S_OK, "every question to the picker is answered");
  check_equal(r.name, kPickerName, "the picker is named by the instruction beside it");
  check_equal(r.description, kPickerDescription, "the picker is described by the introduction");
  check_equal(r.role, ROLE_SYSTEM_GRAPHIC, "the picker's role");
  check(r.default_action.empty(), "the picker has no default action (it is dragged)");
  check(has(r.state, STATE_SYSTEM_UNAVAILABLE) == !available,
        available ? "the picker is available in background mode"
                  : "the picker is unavailable outside background mode");
  check(has(r.state, STATE_SYSTEM_PRESSED) == dragged,
        dragged ? "the picker reads as pressed during a drag" : "the picker is not pressed");
}

void drawn_controls_case(const CaseContext& context) {
  ComScope com;
  clear_browser_record();
  ProgramWindow app(context);
  HWND link = control(app.main(), kLinkId);

  say("-- the link and the picker, as they are at start");
  AccessibleHandle link_object(link);
  require(SUCCEEDED(link_object.got()), "the link's object is got from its window");
  check_link(link_object.read(), false);
  AccessibleHandle picker_object(app.picker());
  require(SUCCEEDED(picker_object.got()), "the picker's object is got from its window");
  check_picker(picker_object.read(), false, false);
  check(picker_object.do_default_action() == DISP_E_MEMBERNOTFOUND,
        "the picker refuses a default action");

  say("-- the picker in background mode, and during a drag");
  app.set_background(true);
  check_picker(picker_object.read(), true, false);
  // A real press: a posted one, with the button up, holds nothing.
  require(move_cursor_to(app.picker_centre()), "the cursor rests on the picker's centre");
  LeftButtonHeld held;
  require(wait_until(2000, [&] { return app.capture() == app.picker(); }),
          "a press on the picker starts a drag (it holds the mouse capture)");
  check_picker(picker_object.read(), true, true);
  held.release();
  require(wait_until(2000, [&] { return app.capture() == nullptr; }), "the release ends the drag");
  check_picker(picker_object.read(), true, false);

  say("-- the link's default action");
  check(browser_calls().empty(), "no browser call before the action");
  check(link_object.do_default_action() == S_OK, "the link takes its default action");
  check_one_web_address_opened(wait_for_browser_calls(10000, 1500));
  check(wait_until(2000, [&] { return has(link_object.read().state, STATE_SYSTEM_TRAVERSED); }),
        "the link reads as visited after it");
  check_link(link_object.read(), true);
  check(app.alive(), "the window stays open");

  say("-- the objects still held when the window is gone");
  clear_browser_record();
  app.close_and_check_exit();
  check(FAILED(link_object.read().hr), "the link's object answers with a failure");
  check(FAILED(picker_object.read().hr), "the picker's object answers with a failure");
}

void status_announced_case(const CaseContext& context) {
  ComScope com;
  ProgramWindow app(context);
  // In background mode, so that F10's clicks go to the empty target rather
  // than wherever the cursor is (which could bring the window forward).
  app.set_background(true);
  AnnouncementListener listener(app.process().id());
  require(listener.hooked(), "the event hook is set");
  TargetWindow other(L"another program", RECT{600, 420, 900, 640});
  require(wait_until(2000, [&] { return GetForegroundWindow() == other.handle(); }),
          "another program's window is in the foreground");

  struct Press {
    BYTE key;
    const wchar_t* name;
    const wchar_t* status;
  };
  const Press presses[] = {{VK_F10, L"F10", kStatusStarted}, {VK_F11, L"F11", kStatusStopped}};
  for (const Press& p : presses) {
    say("-- %s pressed while another program has the focus", utf8(p.name).c_str());
    listener.forget();
    HWND front = GetForegroundWindow();
    check(front == other.handle(),
          format("another program has the focus (the foreground is %p, %s)",
                 static_cast<void*>(front), quoted(caption_of(front)).c_str()));
    press_key(p.key);
    const bool named = listener.wait_for(EVENT_OBJECT_NAMECHANGE, app.status(), p.status, 5000);
    const bool live =
        listener.wait_for(EVENT_OBJECT_LIVEREGIONCHANGED, app.status(), p.status, 2000);
    for (const Announcement& a : listener.seen()) {
      say("  event 0x%04lx from %p: %s (hr 0x%08lx)", a.event, static_cast<void*>(a.window),
          quoted(a.name).c_str(), static_cast<unsigned long>(a.read));
    }
    check(named, "the status raises a name change that reads " + quoted(p.status));
    check(live, "the status raises a live-region change that reads " + quoted(p.status));
  }
  app.close_and_check_exit();
}

// The link with the keyboard: Tab reaches it after the title field, and
// Enter and Space each open the home page once.
void link_keyboard_case(const CaseContext& context) {
  ProgramWindow app(context);
  HWND main = app.main();
  HWND link = control(main, kLinkId);
  HWND title = control(main, ids::kFieldTitle);
  auto focus_becomes = [&](HWND expected) {
    return wait_until(2000, [&] {
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) &&
             info.hwndFocus == expected;
    });
  };
  RECT area{};
  GetWindowRect(link, &area);
  require(focus_window(title) == title, "the focus is on 编辑框_窗口标题");
  pump_for(300);
  const std::vector<std::uint32_t> unfocused = screen_pixels(area);

  say("-- the focus shown on the link, and gone again");
  press_key(VK_TAB);
  require(focus_becomes(link), "Tab from the title field puts the focus on the link");
  pump_for(300);
  const std::vector<std::uint32_t> focused = screen_pixels(area);
  int changed = 0;
  for (std::size_t i = 0; i < focused.size() && i < unfocused.size(); ++i) {
    if (focused[i] != unfocused[i]) ++changed;
  }
  check(changed > 0, format("the link shows the focus (%d pixels changed)", changed));
  RECT window{};
  GetWindowRect(main, &window);
  request_screenshot("link-focused", window);
  press_key_with(VK_SHIFT, VK_TAB);
  require(focus_becomes(title), "Shift+Tab takes the focus back to the title field");
  pump_for(300);
  check(screen_pixels(area) == unfocused, "without the focus the link looks as before");
  press_key(VK_TAB);
  require(focus_becomes(link), "Tab puts the focus on the link again");

  say("-- Enter and Space on the link");
  for (BYTE key : {BYTE(VK_RETURN), BYTE(VK_SPACE)}) {
    clear_browser_record();
    press_key(key);
    say("  %s on the link", key == VK_RETURN ? "Enter" : "Space");
    check_one_web_address_opened(wait_for_browser_calls(10000, 1500));
  }
  check(app.alive(), "the window stays open");
  clear_browser_record();
  app.close_and_check_exit();
}

// The system's controls as a reader finds them. Where the platform's
// annotation service serves, the slider and the title field carry the
// names Pelvrin gives them; where it refuses (Wine answers E_NOTIMPL), the
// program has carried on without them: it runs, its controls answer, and
// F10 and F11 still work and are announced.
void system_controls_case(const CaseContext& context) {
  ComScope com;
  ProgramWindow app(context);
  HWND title = control(app.main(), ids::kFieldTitle);

  IAccPropServices* services = nullptr;
  HRESULT created = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IAccPropServices, reinterpret_cast<void**>(&services));
  HRESULT annotated = created;
  if (SUCCEEDED(created) && services) {
    // A harmless question on a window of the driver's own.
    TargetWindow probe(L"annotation probe", RECT{600, 420, 800, 560});
    annotated = services->SetHwndPropStr(probe.handle(), static_cast<DWORD>(OBJID_CLIENT),
                                         CHILDID_SELF, PROPID_ACC_DESCRIPTION, L"probe");
    services->Release();
  }
  const bool serves = SUCCEEDED(annotated);
  say("  the annotation service here: created 0x%08lx, annotating 0x%08lx",
      static_cast<unsigned long>(created), static_cast<unsigned long>(annotated));

  const AccessibleReading slider = AccessibleHandle(app.slider()).read();
  const AccessibleReading field = AccessibleHandle(title).read();
  say("  slider: %s", describe(slider).c_str());
  say("  title field: %s", describe(field).c_str());
  check(SUCCEEDED(slider.hr) && SUCCEEDED(field.hr), "the slider and the title field answer");
  if (serves) {
    check_equal(slider.name, L"当前速度", "the slider is named by what it sets");
    check_equal(slider.value, L"1毫秒/次", "the slider's value is the interval");
    check_equal(field.name, L"窗口标题", "the title field is named by what it holds");
  } else {
    say("  the service refuses: the controls keep what the platform says of them");
  }
  check(app.press_and_wait_status(VK_F10, kStatusStarted), "F10: the status reads 自动点击已经开始");
  check(app.press_and_wait_status(VK_F11, kStatusStopped), "F11: the status reads 自动点击已经停止");
  app.close_and_check_exit();
}

const CaseRegistration drawn_controls_registration{
    "accessible-drawn-controls",
    "the link and the picker read by a screen reader; the link's default action",
    &drawn_controls_case};
const CaseRegistration status_registration{
    "accessible-status-announced",
    "F10 and F11 pressed elsewhere: the status announces its new text",
    &status_announced_case};
const CaseRegistration system_controls_registration{
    "accessible-system-controls",
    "the slider and title field named where annotation serves; carrying on where it refuses",
    &system_controls_case};
const CaseRegistration link_keyboard_registration{
    "link-keyboard", "Tab reaches the link; Enter and Space open the home page once each",
    &link_keyboard_case};

}  // namespace
}  // namespace e2e
