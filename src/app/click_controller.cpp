#include "app/click_controller.h"

#include <cstdint>
#include <optional>

#include "app/cursors.h"
#include "app/main_form.h"
#include "app/main_window_layout.h"
#include "clicking/click_in_flight.h"
#include "clicking/click_senders.h"
#include "hotkeys/hotkey_registry.h"
#include "hotkeys/hotkey_retry.h"
#include "picker/target_picker.h"
#include "runtime/form.h"
#include "runtime/text.h"

namespace pelvrin {

namespace {

constexpr std::uint32_t kVkF10 = 121;
constexpr std::uint32_t kVkF11 = 122;

// The hotkeys' identifier texts. The registry uses their addresses as the
// hotkey ids, so they must stay where they are for the life of the process.
const char kStartHotkeyIdentifier[] = "啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊";
const char kStopHotkeyIdentifier[] = "暗暗";

// What the status label says when a hotkey could not be registered (another
// program holds the key, or Pelvrin already runs); nullptr when both were.
// Short enough for the label at 96 DPI in a 12-pixel CJK font.
const char* taken_hotkeys_status(bool start_registered, bool stop_registered) {
  if (!start_registered && !stop_registered) return "F10和F11被占用";
  if (!start_registered) return "F10热键被占用";
  if (!stop_registered) return "F11热键被占用";
  return nullptr;
}

bool is_taken_hotkeys_status(const Text& shown) {
  for (bool start : {false, true}) {
    for (bool stop : {false, true}) {
      const char* status = taken_hotkeys_status(start, stop);
      if (status != nullptr && shown == status) return true;
    }
  }
  return false;
}

// The keys another program held are tried again once a second (and when
// the window is activated); the status warns about exactly the keys still
// taken. A warning about a key now held goes at once; a warning that a
// start or stop text replaced comes back at the next round of tries.
void update_taken_hotkeys_status(Form& form) {
  const bool round = retry_waiting_hotkeys();
  const char* warning = taken_hotkeys_status(!hotkey_waiting(kStartHotkeyIdentifier),
                                             !hotkey_waiting(kStopHotkeyIdentifier));
  const Text shown = read_text(form, status_label, prop::label_caption);
  if (is_taken_hotkeys_status(shown)) {
    if (warning == nullptr || shown != warning)
      write_text(form, status_label, prop::label_caption, warning == nullptr ? "" : warning);
  } else if (warning != nullptr && round) {
    write_text(form, status_label, prop::label_caption, warning);
  }
}

bool background_mode(Form& form) {
  return read_int(form, background_check_box, prop::check_ticked) != 0;
}

// What the status label says while the system refuses the clicks (the target
// runs with higher rights, or its queue is full). As short as the other
// status texts, so it fits the label at every DPI.
constexpr char kClicksRefusedStatus[] = "点击被目标拒绝";

// The status says when the system refuses the clicks, and says again that
// clicking has started once a click goes through; nothing else of a tick
// touches it.
void show_whether_refused(Form& form, BackgroundClick click) {
  if (click != BackgroundClick::refused && click != BackgroundClick::posted) return;
  const bool shown = read_text(form, status_label, prop::label_caption) == kClicksRefusedStatus;
  if (click == BackgroundClick::refused && !shown) {
    write_text(form, status_label, prop::label_caption, kClicksRefusedStatus);
  } else if (click == BackgroundClick::posted && shown) {
    write_text(form, status_label, prop::label_caption, "自动点击已经开始");
  }
}

}  // namespace

void init_click_controller() {
  const bool start_registered =
      register_hotkey_or_wait(main_form().window_handle(main_window), 0, kVkF10, start_clicking,
                              kStartHotkeyIdentifier) != 0;
  const bool stop_registered =
      register_hotkey_or_wait(main_form().window_handle(main_window), 0, kVkF11, stop_clicking,
                              kStopHotkeyIdentifier) != 0;
  update_speed_label();
  Form& form = main_form();
  write_int(form, picker, prop::disabled, 1);
  write_bytes(form, picker, prop::mouse_pointer, idle_pointer);
  if (const char* status = taken_hotkeys_status(start_registered, stop_registered)) {
    write_text(form, status_label, prop::label_caption, status);
  }
}

void update_speed_label() {
  Form& form = main_form();
  const Text interval = int_to_text(read_int(form, interval_slider, prop::slider_position));
  write_text(form, speed_label, prop::label_caption, "当前速度：" + interval + "毫秒/次");
}

void mirror_background_mode() {
  Form& form = main_form();
  if (background_mode(form)) {
    write_int(form, picker, prop::disabled, 0);
    write_text(form, background_check_box, prop::check_caption, "关闭后台");
  } else {
    write_int(form, picker, prop::disabled, 1);
    write_text(form, background_check_box, prop::check_caption, "开启后台");
  }
  update_taken_hotkeys_status(form);
}

void start_clicking() {
  Form& form = main_form();
  write_text(form, status_label, prop::label_caption, "自动点击已经开始");
  if (background_mode(form)) {
    write_int(form, background_timer, prop::timer_period,
              read_int(form, interval_slider, prop::slider_position));
    write_int(form, foreground_timer, prop::timer_period, 0);
  } else {
    write_int(form, foreground_timer, prop::timer_period,
              read_int(form, interval_slider, prop::slider_position));
    write_int(form, background_timer, prop::timer_period, 0);
  }
  drop_waiting_click();  // the clicks start afresh with the new mode and interval
}

void stop_clicking() {
  Form& form = main_form();
  write_text(form, status_label, prop::label_caption, "自动点击已经停止");
  write_int(form, background_timer, prop::timer_period, 0);
  write_int(form, foreground_timer, prop::timer_period, 0);
  drop_waiting_click();  // a click that waited for the target's answers
}

void background_click_tick() {
  if (const std::optional<ClickTarget> target = target_for_this_tick()) {
    // Never into our own windows, and only once the target has taken the
    // click before.
    show_whether_refused(main_form(), background_click_in_turn(target->window, target->client_x,
                                                               target->client_y));
  }
}

void foreground_click_tick() { send_foreground_click(); }

}  // namespace pelvrin
