// The live window built from a layout, and the property model on top of it.
// The class's parts live in files named for them: form_builder (the window
// and its controls), control_properties (the read/write switch),
// control_pointers, timers, message_loop (the loop, pending dispatch, one
// message of the loop), main_window_procedure (events and the main window's
// messages), drawn_controls (the run time's own control classes), dpi_layout
// (places, fonts and pointers at the window's DPI), window_classes and
// diagnostics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display_scale.h"
#include "runtime/form.h"
#include "runtime/last_written.h"
#include "runtime/layout.h"
#include "runtime/timer_events.h"
#include "runtime/win32/handles.h"
#include "runtime/win32/mouse_pointer.h"
#include "runtime/win32/picture.h"

namespace pelvrin::win32 {

struct ControlState {
  const ControlLayout* settings = nullptr;  // nullptr for the window itself
  HWND hwnd = nullptr;                // owned by its parent window (timers: by `timer_window`)
  LastWritten<Text> text;             // last caption written (labels, check box)
  Text tag;
  LastWritten<bool> disabled;
  MousePointer pointer;
  Picture picture;                    // picture boxes
  std::int32_t slider_position = 0;   // last position the slider reported
  std::size_t timer_slot = 0;         // timers: their slot in the form's DueTimers
  UniqueWindow timer_window;
  UniqueFont own_font;                // a font that only this control uses
  int left = 0, top = 0, width = 0, height = 0;  // timers: their place in the layout
  // Windows: a place written through the properties, in pixels; it is kept
  // as written (not scaled again) when the DPI changes.
  bool moved = false;
  // Hyperlink state.
  bool hovered = false;
  bool visited = false;
  bool pressed = false;
};

class Win32Form final : public Form {
 public:
  // The form of `layout`, not built yet; nullptr when the layout is refused.
  static std::unique_ptr<Win32Form> create(const Layout& layout);
  // Builds the window and its controls; false when one of them cannot be
  // built. What was built stays until the form is destroyed, so that a
  // failure can be reported before anything of it is torn down.
  bool build();
  ~Win32Form() override;

  Value read(ControlId control, int number) override;
  void write(ControlId control, int number, const Value& value) override;
  std::uintptr_t window_handle(ControlId control) override;
  void dispatch_pending() override;
  std::int32_t mouse_x() override;
  std::int32_t mouse_y() override;

  HWND main_window() const { return controls_[0].hwnd; }
  bool alive() const { return controls_[0].hwnd != nullptr; }
  bool closes_on_escape() const { return layout_.window.close_on_escape; }
  // Gives the mouse capture back when the window or one of its controls
  // holds it, which ends whatever the mouse was doing there (the control
  // is told through WM_CAPTURECHANGED). True when there was one to give.
  bool end_mouse_capture();
  void raise(ControlId control, Event event);
  // raise() for one of the control's own events, unless it is disabled and the
  // event is one that a disabled control does not raise.
  void raise_for(const ControlState& c, Event event);
  void show();
  // Stops every timer, for a fatal error that keeps the window up while
  // the error box waits.
  void stop_timers();

  // Window procedures of the run time's own classes reach the form here.
  static Win32Form* instance() { return instance_; }
  LRESULT main_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT group_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT picture_proc(ControlState& c, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void end_mouse_not_held(const ControlState& c, HWND hwnd, bool after_press);
  LRESULT hyperlink_proc(ControlState& c, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void on_timer(ControlState& c);
  // The message loop's part in the timers: raising the precise timers' due
  // events, how long it may wait (us, kNoDeadline: for input only) and
  // whether it needs the platform's fine clock.
  void raise_precise_timers();
  std::int64_t timer_wait() const;
  bool needs_fine_clock() const;
  ControlState* from_window(HWND hwnd);

 private:
  explicit Win32Form(const Layout& layout);
  bool create_window();
  bool create_control(ControlState& c);
  void apply_pointer(ControlState& c, std::string_view bytes);
  // Laying the window out at its DPI (dpi_layout.cpp).
  void place_window();
  void place_control(ControlState& c);
  UniqueFont make_gui_font();
  UniqueFont make_fonts(ControlState& c);
  void make_pointer(ControlState& c);
  void change_dpi(int dpi, const RECT* suggested);
  ScaledSize outer_size(int dpi) const;
  int scaled(int layout_value) const { return scale_to_dpi(layout_value, dpi_); }
  // A control's place and size in its parent at the window's DPI.
  ScaledRect place_of(const ControlLayout& s) const {
    return scale_rect(ScaledRect{s.left, s.top, s.width, s.height}, dpi_);
  }
  bool set_cursor_for(HWND hwnd, LPARAM hit);
  void set_period(ControlState& c, std::int32_t period);
  bool raise_periodic(ControlState& c);
  HFONT font_for(const ControlState& c) const;

  const Layout& layout_;
  std::vector<ControlState> controls_;  // [0] is the window
  DueTimers timers_;       // the timers' schedules, by ControlState::timer_slot
  int dpi_ = kLayoutDpi;   // the DPI the window is laid out for
  UniqueFont gui_font_;    // the default GUI font at dpi_, when the stock one is made for another
  bool dispatching_ = false;  // dispatch_pending() is running further up the stack
  static inline Win32Form* instance_ = nullptr;
};

// A message registered under this name, sent to the main window with
// wParam 0-5, returns how many cursors, icons, bitmaps, OLE pictures, fonts
// and timer windows the run time owns right now (-1 for another wParam).
inline constexpr wchar_t kLiveHandlesMessage[] = L"Pelvrin.LiveHandles";
int live_handle_count(int kind);

// The message loop's handling of one message: Esc on the window closes it,
// Tab and Shift+Tab move the focus among its tab-stop controls.
void translate_and_dispatch(MSG& msg);

// The message loop: dispatches messages and raises the form's precise
// timers when they come due, waiting for whichever comes first, until
// WM_QUIT; returns its exit value.
int run_messages_until_quit(Win32Form& form);

}  // namespace pelvrin::win32
