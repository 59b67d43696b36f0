// The click controller: turns the hotkeys, the interval slider and the
// background check box into the periods of the two click timers, and each
// timer tick into one click. It keeps nothing of its own; all its state is in
// the main window's controls, reached through main_form().
//
// Every routine here is an event handler or a hotkey callback: no arguments,
// no result, run on the GUI thread.
#pragma once

namespace pelvrin {

// The window's created event: registers F10 and F11, writes the speed label
// and leaves the picker disabled with the idle pointer. A hotkey that cannot
// be registered (another program holds it, or Pelvrin already runs) is named
// in the status label: "F10热键被占用", "F11热键被占用" or "F10和F11被占用".
void init_click_controller();

// The slider's position-changed event: "当前速度：<position>毫秒/次".
void update_speed_label();

// Each tick of mirror_timer: the picker is enabled exactly in background
// mode, and the check box's caption names what ticking it again would do. A
// hotkey that another program held is tried again at most once a second
// (and whenever the window is activated) and taken as soon as it is free;
// the status then stops naming it, and a warning about a key still taken
// that a start or stop text replaced comes back at the next try.
void mirror_background_mode();

// F10: runs the click timer of the current mode with the slider's interval
// and stops the other one.
void start_clicking();

// F11: stops both click timers.
void stop_clicking();

// Each tick of background_timer: one click posted to the target that the
// picker gives for this tick, once that target has taken the click before,
// never into a window of this process. While the system refuses the clicks
// the status label says so.
void background_click_tick();

// Each tick of foreground_timer: one click at the cursor.
void foreground_click_tick();

}  // namespace pelvrin
