// What each kind of control does on Windows, one file per kind in this
// folder (label, edit_box, check_box, slider, picture_box, hyperlink,
// group_box, timer): how it is created, its own properties read and
// written, the notifications it sends its parent, and for the run time's own
// window classes the window procedure, painting included. The form keeps the
// controls and hands each of these to the kind of the control concerned;
// control_kind.cpp is the one place that maps a Kind to its behaviour.
#pragma once

#include <windows.h>

#include <optional>

#include "runtime/property.h"

namespace pelvrin::win32 {

class Win32Form;
struct ControlState;

class ControlKind {
 public:
  virtual ~ControlKind() = default;

  // The run time's own window class for this kind (registered with the
  // other classes at start), or a class name of nullptr when the kind uses
  // a system class or none.
  struct OwnClass {
    const wchar_t* name = nullptr;
    HBRUSH background = nullptr;
  };
  virtual OwnClass own_class() const { return {}; }

  // Creates the control's window for `c` (its settings are in c.settings);
  // false when it cannot be created.
  virtual bool create(Win32Form& form, ControlState& c) const;

  // Whether the control is a window on the screen: placed, shown, laid out
  // again at a new DPI and given a font and a mouse pointer. Timers are not.
  virtual bool on_screen() const { return true; }

  // The font the control draws with at `dpi` when the layout names none;
  // nothing for the window's default GUI font.
  virtual std::optional<LOGFONTW> default_font(int dpi) const;

  // The kind's own properties (numbers from 8 on), already checked against
  // the property model.
  virtual Value read(Win32Form& form, ControlState& c, int number) const;
  virtual void write(Win32Form& form, ControlState& c, int number, const Value& value) const;

  // A notification the control sent its parent window (WM_CTLCOLORSTATIC,
  // WM_HSCROLL, ...): true when the kind answered it, with *result.
  virtual bool notify(Win32Form& form, ControlState& c, UINT message, WPARAM wparam,
                      LPARAM lparam, LRESULT* result) const;

  // The window procedure of the kind's own class (see own_class).
  virtual LRESULT window_procedure(Win32Form& form, ControlState& c, HWND hwnd, UINT message,
                                   WPARAM wparam, LPARAM lparam) const;
};

// The behaviour of `kind`; the window itself (Kind::window) has the
// defaults only.
const ControlKind& control_kind(Kind kind);

// The window procedure of every class in own_class(): hands the message to
// the kind of the control whose window it is.
LRESULT CALLBACK control_window_procedure(HWND hwnd, UINT message, WPARAM wparam,
                                          LPARAM lparam);

// How a kind's control window is made: the class and the kind's own styles
// (Win32Form::create_child_window adds what every kind shares).
struct ChildWindowStyle {
  const wchar_t* window_class;
  DWORD style = 0;
  DWORD ex_style = 0;
  bool shows_text = true;  // false: created without the layout's text
};

// Messages a control sends its parent about itself.
bool is_notification(UINT message);
// The control that sent notification `message`.
HWND notifying_window(UINT message, LPARAM lparam);

}  // namespace pelvrin::win32
