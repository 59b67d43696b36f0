#include "clicking/click_senders.h"

#include <cassert>

#include "clicking/click_platform.h"

namespace pelvrin {

namespace {

ClickPlatform* g_click_platform = nullptr;

}  // namespace

ClickPlatform& click_platform() {
  assert(g_click_platform != nullptr);
  return *g_click_platform;
}

void set_click_platform(ClickPlatform* platform) { g_click_platform = platform; }

std::uint32_t pack_point(std::int32_t x, std::int32_t y) {
  // The exact sum needs at most 49 bits; keep its low 32.
  const std::int64_t sum = static_cast<std::int64_t>(x) + 65536 * static_cast<std::int64_t>(y);
  return static_cast<std::uint32_t>(sum);
}

std::array<PostedMessage, 3> background_click_messages(std::int32_t x, std::int32_t y) {
  // Going through uintptr_t zero-extends the 32-bit value on 64-bit builds
  // instead of sign-extending it.
  const auto p = static_cast<std::intptr_t>(static_cast<std::uintptr_t>(pack_point(x, y)));
  // The move carries MK_RBUTTON (not 0), the press MK_LBUTTON, the release no
  // key flags.
  return {{
      {mouse_message::move, mouse_keys::right_button, p},
      {mouse_message::left_down, mouse_keys::left_button, p},
      {mouse_message::left_up, mouse_keys::none, p},
  }};
}

std::uintptr_t background_click_window(std::uintptr_t target) {
  ClickPlatform& platform = click_platform();
  if (target == 0) return platform.desktop_window();
  // Posting to a value that names no window does nothing useful at best;
  // at worst (0xFFFF) it clicks every top-level window on the desktop.
  return platform.is_window(target) ? target : 0;
}

PostResult post_background_click(std::uintptr_t window, std::int32_t x, std::int32_t y) {
  ClickPlatform& platform = click_platform();
  PostResult worst = PostResult::posted;
  for (const PostedMessage& m : background_click_messages(x, y)) {
    const PostResult r = platform.post_message(window, m.message, m.wparam, m.lparam);
    if (r == PostResult::refused || (r == PostResult::no_window && worst == PostResult::posted)) {
      worst = r;
    }
  }
  return worst;
}

PostResult send_background_click(std::uintptr_t target, std::int32_t x, std::int32_t y) {
  const std::uintptr_t window = background_click_window(target);
  if (window == 0) return PostResult::no_window;
  return post_background_click(window, x, y);
}

void send_foreground_click() {
  ClickPlatform& platform = click_platform();
  platform.mouse_event(mouse_event_flags::left_down);
  platform.mouse_event(mouse_event_flags::left_up);
}

}  // namespace pelvrin
