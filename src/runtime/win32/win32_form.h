// The live window built from a layout, and the property model on top of it.
// Win32Form keeps the table of controls and hands each piece of work to the
// control's kind; its parts live in files named for them:
//   form_builder        the window, and the part of each control's window
//                       that every kind shares
//   control_properties  the properties every control has, then the kind's
//   events              raising the layout's events
//   main_window_procedure  the main window's messages, and the controls'
//                       notifications handed to their kinds
//   dpi_layout          places, fonts and pointers at the window's DPI
//   control_pointers    the controls' mouse pointers
//   message_loop        the loop, pending dispatch, one message of the loop
//   window_classes      the classes, and who stands in front of the main
//                       window's procedure
//   diagnostics         live handle counts for the soak tests
//   controls/           a file per kind of control (label, edit_box,
//                       check_box, slider, picture_box, hyperlink,
//                       group_box, timer), the one table from a Kind to its
//                       file (control_kind.cpp) and the line border the
//                       run time's own classes draw (line_border)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/accessible_annotations.h"
#include "runtime/display_scale.h"
#include "runtime/form.h"
#include "runtime/last_written.h"
#include "runtime/layout.h"
#include "runtime/timer_events.h"
#include "runtime/win32/controls/control_kind.h"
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
  UniqueFont own_font;                // a font that only this control uses
  int left = 0, top = 0, width = 0, height = 0;  // timers: their place in the layout
  // The program wrote the control's place or size through the properties:
  // from then on a change of DPI rescales it from where it is, in place of
  // putting it at the layout's place.
  bool moved = false;
  // Picture boxes.
  Picture picture;
  // Sliders: the last position the slider reported.
  std::int32_t slider_position = 0;
  // Timers: their slot in the form's DueTimers, and their hidden window.
  std::size_t timer_slot = 0;
  UniqueWindow timer_window;
  // Hyperlinks.
  bool hovered = false;
  bool visited = false;
  bool pressed = false;

  Kind kind() const { return settings ? settings->kind : Kind::window; }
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
  // A notification from a control to its parent (WM_COMMAND, WM_HSCROLL,
  // WM_CTLCOLORSTATIC, ...), from the window's own controls or passed on by
  // a group box: the notifying control's kind answers it, or the window's
  // default handling does.
  LRESULT notify(UINT message, WPARAM wparam, LPARAM lparam);
  // The message loop's part in the timers: raising the precise timers' due
  // events, how long it may wait (us, kNoDeadline: for input only) and
  // whether it needs the platform's fine clock.
  void raise_precise_timers();
  std::int64_t timer_wait() const;
  bool needs_fine_clock() const;
  ControlState* from_window(HWND hwnd);

  // What the kinds of control (controls/) use of the form.
  // Creates c's window as a child of its parent in the layout, of the
  // class and styles `how` gives, with the layout's tab stop and border, at
  // its place for the window's DPI and with its font.
  bool create_child_window(ControlState& c, const ChildWindowStyle& how);
  int dpi() const { return dpi_; }
  int scaled(int layout_value) const { return scale_to_dpi(layout_value, dpi_); }
  HFONT font_for(const ControlState& c) const;
  // Shows the control's own pointer for a WM_SETCURSOR over its client
  // area; false when the class default is to be shown.
  bool set_cursor_for(HWND hwnd, LPARAM hit);
  DueTimers& timers() { return timers_; }

  // Accessibility (accessibility/): what a drawn control says of itself
  // (false when hwnd is none of the form's), the link's keys, focus and
  // opening, the live status announced, and the system controls' names.
  bool accessible_facts(HWND hwnd, AccessibleFacts& facts);
  bool link_message(ControlState& c, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                    LRESULT& result);
  void follow_link(ControlState& c);
  void draw_link_focus(HWND hwnd, HDC dc, RECT client);
  void caption_written(const ControlState& c);
  void annotate_controls();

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
  // A control's place and size in its parent at the window's DPI.
  ScaledRect place_of(const ControlLayout& s) const {
    return scale_rect(ScaledRect{s.left, s.top, s.width, s.height}, dpi_);
  }

  const Layout& layout_;
  std::vector<ControlState> controls_;  // [0] is the window
  DueTimers timers_;       // the timers' schedules, by ControlState::timer_slot
  int dpi_ = kLayoutDpi;   // the DPI the window is laid out for
  UniqueFont gui_font_;    // the default GUI font at dpi_, when the stock one is made for another
  bool dispatching_ = false;  // dispatch_pending() is running further up the stack
  std::unique_ptr<Annotator> annotator_;  // the system's annotation service, while it serves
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
