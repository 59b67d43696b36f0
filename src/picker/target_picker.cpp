#include "picker/target_picker.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

#include "picker/picker_platform.h"
#include "runtime/form.h"
#include "runtime/property.h"
#include "runtime/text.h"

namespace pelvrin {

DragState g_drag;
std::int32_t& g_dragging = g_drag.dragging;
std::uintptr_t& g_hover_window = g_drag.hover_window;

void reset_drag_state() { g_drag = DragState{}; }

namespace {

PickerPlatform* g_picker_platform = nullptr;
PickerWiring g_wiring;

PickerPlatform& picker_platform() {
  assert(g_picker_platform != nullptr);
  return *g_picker_platform;
}

Form& picker_form() {
  assert(g_wiring.form != nullptr);
  return *g_wiring.form;
}

// The box shows nothing while its crosshair hangs at the pointer.
constexpr std::string_view kNoPicture{};

// The title buffer: room for 255 bytes of title and the terminating zero.
constexpr std::int32_t kTitleBufferSize = 256;
constexpr std::size_t kLongestTitle = kTitleBufferSize - 1;

// In CP936 a byte 0x81-0xFE starts a two-byte character; every other byte is
// a character of its own. Trail bytes can look like lead bytes, so character
// boundaries are only known by walking from the start.
bool is_lead_byte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

// The longest prefix of `text` of at most `limit` bytes that ends on a
// character boundary: a lead byte whose trail byte would fall beyond the
// limit (or beyond the text) is dropped with it.
Text whole_characters(std::string_view text, std::size_t limit) {
  const std::size_t end = text.size() < limit ? text.size() : limit;
  std::size_t i = 0;
  while (i < end) {
    const std::size_t length = is_lead_byte(text[i]) ? 2 : 1;
    if (i + length > end) break;
    i += length;
  }
  return Text(text.substr(0, i));
}

// The title of `window`, read into a buffer of spaces that ends in a zero
// and taken up to its first zero byte.
Text window_title(std::uintptr_t window) {
  std::array<char, kTitleBufferSize + 1> buffer;
  buffer.fill(' ');
  buffer[kTitleBufferSize] = '\0';
  picker_platform().window_text(window, buffer.data(), kTitleBufferSize);
  const Text title = text_until_zero(std::string_view(buffer.data(), buffer.size()));
  return whole_characters(title, kLongestTitle);
}

// Handles are 32-bit values; the field shows them as signed decimals, and
// widening one sign-extends it as the platform does.
Text handle_text(std::uintptr_t window) {
  return int_to_text(static_cast<std::int32_t>(static_cast<std::uint32_t>(window)));
}
std::uintptr_t handle_from_int(std::int32_t handle) {
  return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(handle));
}

// a - b as a signed 32-bit value, wrapping instead of overflowing.
std::int32_t difference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The target the fields describe now.
ClickTarget target_in_fields() {
  Form& form = picker_form();
  return {handle_from_int(text_to_int(read_text(form, g_wiring.handle_field, prop::edit_text))),
          text_to_int(read_text(form, g_wiring.client_x_field, prop::edit_text)),
          text_to_int(read_text(form, g_wiring.client_y_field, prop::edit_text))};
}

// The crosshair goes back into its box and the idle pointer returns.
void show_idle_picker() {
  Form& form = picker_form();
  write_bytes(form, g_wiring.picker, prop::mouse_pointer, g_wiring.idle_pointer);
  write_bytes(form, g_wiring.picker, prop::picture, g_wiring.crosshair_cursor);
}

// Whether the drag going on has lost the mouse: the left button is up, or
// its press took the capture and the box no longer holds it. The button
// counts before the capture is taken too: a move handled inside the press
// of a press posted by another program must not pick.
bool drag_lost_the_mouse() {
  if (g_dragging == 0) return false;
  PickerPlatform& platform = picker_platform();
  if (!platform.left_button_down()) return true;
  return g_drag.capture_box != 0 && platform.capture_window() != g_drag.capture_box;
}

// Ends the drag without a release; see cancel_target_drag. The drag is over
// before the capture goes, so that the capture loss this causes finds
// nothing left to end.
void abandon_drag() {
  g_dragging = 0;
  const std::uintptr_t box = g_drag.capture_box;
  g_drag.capture_box = 0;
  PickerPlatform& platform = picker_platform();
  if (box != 0 && platform.capture_window() == box) platform.release_capture();
  show_idle_picker();
}

}  // namespace

void set_picker_platform(PickerPlatform* platform) { g_picker_platform = platform; }

void wire_picker(const PickerWiring& wiring) { g_wiring = wiring; }

// Left button pressed on the picker: the crosshair leaves the box and
// becomes the pointer, and the picker takes all mouse input until release.
void begin_target_drag() {
  Form& form = picker_form();
  if (drag_lost_the_mouse()) abandon_drag();
  // A second press during a drag leaves the drag as it is: the target held
  // at the first press, and whether it has moved.
  if (g_dragging == 0) {
    g_drag.target_at_press = target_in_fields();
    g_drag.press_point = {form.mouse_x(), form.mouse_y()};
    g_drag.moved = false;
  }
  g_dragging = 1;
  // Writing the pointer puts the mouse where it already is, so that the
  // crosshair shows at once; the system answers with a mouse move to the
  // same place, which is no movement of the drag.
  write_bytes(form, g_wiring.picker, prop::mouse_pointer, g_wiring.crosshair_cursor);
  write_bytes(form, g_wiring.picker, prop::picture, kNoPicture);
  // Show the new pointer and the blank box at once. A release that was
  // already queued (a quick click) ends the drag in here: the capture is
  // then not taken, or nothing would ever give it back.
  form.dispatch_pending();
  if (g_dragging == 0) return;
  const std::uintptr_t box = form.window_handle(g_wiring.picker);
  picker_platform().set_capture(box);
  g_drag.capture_box = box;
  // A press with the button already up (posted by another program) or one
  // whose capture the system refused (a menu loop) holds nothing: it ends
  // here rather than at whatever the picker hears next.
  if (drag_lost_the_mouse()) abandon_drag();
}

// Mouse moved over (or captured by) the picker: during a drag, note the
// window under the pointer and describe it in the target fields. Until the
// pointer has left the place of the press, a move there is no movement
// (it is the system's answer to the new pointer) and changes nothing. A
// move that finds the mouse gone (the button up, the capture elsewhere)
// ends the drag instead and writes nothing.
void track_target_drag() {
  if (g_dragging == 0) return;
  if (drag_lost_the_mouse()) {
    abandon_drag();
    return;
  }
  Form& form = picker_form();
  const std::int32_t x = form.mouse_x();
  const std::int32_t y = form.mouse_y();
  if (!g_drag.moved && ScreenPoint{x, y} == g_drag.press_point) return;
  g_drag.moved = true;
  g_hover_window = picker_platform().window_from_point(x, y);
  update_target_fields();
}

// Left button released on the picker: the drag ends and the crosshair goes
// back into its box. The target fields keep what the last movement wrote.
// The drag is over before the capture goes, so that the capture loss that
// the release itself causes finds nothing left to end.
void end_target_drag() {
  if (g_dragging == 0) return;
  g_dragging = 0;
  g_drag.capture_box = 0;
  picker_platform().release_capture();
  show_idle_picker();
}

void cancel_target_drag() {
  if (g_dragging == 0) return;
  abandon_drag();
}

std::optional<ClickTarget> target_for_this_tick() {
  if (drag_lost_the_mouse()) abandon_drag();
  const ClickTarget target = g_dragging != 0 ? g_drag.target_at_press : target_in_fields();
  const auto box = static_cast<std::uint32_t>(picker_form().window_handle(g_wiring.picker));
  if (static_cast<std::uint32_t>(target.window) == box) return std::nullopt;
  return target;
}

// Writes the hovered window's handle and title and the pointer's position
// in client coordinates of the window under it now. Pending messages are
// handled first, so this drag's handlers may run again in between (even the
// release); everything below is read afresh after that.
void update_target_fields() {
  Form& form = picker_form();
  const PickerWiring& w = g_wiring;
  PickerPlatform& platform = picker_platform();
  form.dispatch_pending();

  write_text(form, w.handle_field, prop::edit_text, handle_text(g_hover_window));
  write_text(form, w.title_field, prop::edit_text, window_title(g_hover_window));

  // The coordinates are relative to the window under the pointer at this
  // moment, which is normally, but not always, g_hover_window.
  std::int32_t px = 0;
  std::int32_t py = 0;
  platform.cursor_pos(px, py);
  const std::uintptr_t under = platform.window_from_point(px, py);
  std::int32_t origin_x = 0;
  std::int32_t origin_y = 0;
  if (under != 0) platform.client_to_screen(under, origin_x, origin_y);

  platform.cursor_pos(px, py);
  std::int32_t cx = difference(px, origin_x);
  std::int32_t cy = difference(py, origin_y);
  // A window that the system stretches reads its own logical coordinates.
  if (under != 0) to_window_logical(platform.window_scaling(under), cx, cy);

  const Text x_text = int_to_text(cx);
  const Text y_text = int_to_text(cy);
  write_text(form, w.client_x_field, prop::edit_text, x_text);
  write_text(form, w.client_y_field, prop::edit_text, y_text);
  // The labels show the fields' texts, y first.
  write_text(form, w.client_y_label, prop::label_caption, y_text);
  write_text(form, w.client_x_label, prop::label_caption, x_text);
}

}  // namespace pelvrin
