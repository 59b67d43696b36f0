#include "hotkeys/hotkey_registry.h"

#include <algorithm>
#include <utility>

#include "hotkeys/hotkey_platform.h"
#include "hotkeys/hotkey_retry.h"

namespace pelvrin {

std::vector<std::unique_ptr<HotkeyEntry>> g_hotkey_table;
std::uintptr_t g_previous_window_procedure = 0;

namespace {

HotkeyPlatform* g_platform = nullptr;

// The message that tells a window it is activated or deactivated; the low
// word of its wParam is 0 for a deactivation.
constexpr std::uint32_t kActivateMessage = 6;

// The window whose procedure the hotkey procedure replaced, and whether the
// registry has stood aside since the table was created.
std::uintptr_t g_procedure_window = 0;
bool g_stood_aside = false;

// An id handed to the platform, and the caller's text whose address it is.
// A hotkey message is only trusted when its wParam is one of these ids, and
// the identifier is then read through the remembered pointer, never through
// wParam itself.
struct RegisteredId {
  std::int32_t id;
  const char* text;
};
std::vector<RegisteredId> g_registered_ids;

// The platform's hotkey ids are 32-bit: the text's address, truncated where
// addresses are wider.
std::int32_t hotkey_id_of(const char* text) {
  const auto address = reinterpret_cast<std::uintptr_t>(text);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(address));
}

std::string_view text_at(const char* text) {
  return text == nullptr ? std::string_view() : std::string_view(text);
}

// The registered text whose id the hotkey message carries, if any. The id
// comes back in wParam widened from 32 bits, with or without sign extension.
bool registered_text_for(std::uintptr_t wparam, const char** text) {
  for (const RegisteredId& registered : g_registered_ids) {
    const auto zero_extended = static_cast<std::uintptr_t>(
        static_cast<std::uint32_t>(registered.id));
    const auto sign_extended = static_cast<std::uintptr_t>(
        static_cast<std::intptr_t>(registered.id));
    if (wparam == zero_extended || wparam == sign_extended) {
      *text = registered.text;
      return true;
    }
  }
  return false;
}

bool id_in_use(std::int32_t id) {
  return std::any_of(g_registered_ids.begin(), g_registered_ids.end(),
                     [id](const RegisteredId& r) { return r.id == id; });
}

}  // namespace

void set_hotkey_platform(HotkeyPlatform* platform) { g_platform = platform; }

std::int64_t hotkey_platform_milliseconds_now() {
  return g_platform == nullptr ? 0 : g_platform->milliseconds_now();
}

int 窗口_热键注册(std::uintptr_t window, std::uint32_t modifiers,
                  std::uint32_t key_code, HotkeyCallback callback,
                  const char* 标识文本) {
  const std::string_view identifier = text_at(标识文本);
  const std::int32_t id = hotkey_id_of(标识文本);
  // One entry per identifier and one text per id, so that a hotkey message
  // always leads to exactly one routine.
  if (g_platform == nullptr || g_stood_aside ||
      find_hotkey_entry(identifier) != 0 || id_in_use(id)) {
    return 0;
  }

  // Everything that can allocate happens before the hotkey is registered,
  // so that a registered hotkey is always recorded.
  auto entry = std::make_unique<HotkeyEntry>();
  entry->window = window;
  entry->identifier = std::string(identifier);
  entry->callback = callback;
  g_hotkey_table.reserve(g_hotkey_table.size() + 1);
  g_registered_ids.reserve(g_registered_ids.size() + 1);

  if (!g_platform->register_hot_key(window, id, modifiers, key_code)) {
    return 0;
  }
  g_hotkey_table.push_back(std::move(entry));
  g_registered_ids.push_back(RegisteredId{id, 标识文本});

  // Only the first entry installs the window procedure; later ones rely on
  // it whatever window they name. It is installed once: a procedure
  // already in place (kept by a released table) is never stacked on itself.
  if (g_hotkey_table.size() < 2 && g_previous_window_procedure == 0) {
    g_previous_window_procedure = g_platform->set_window_procedure(window);
    g_procedure_window = window;
  }
  return 1;
}

void create_hotkey_table() {
  // Starts from nothing, should anything be left of an earlier table.
  release_hotkey_table();
  g_previous_window_procedure = 0;
  g_procedure_window = 0;
  g_stood_aside = false;
}

void release_hotkey_table() {
  // Entries go in table order, each with its identifier.
  for (std::unique_ptr<HotkeyEntry>& entry : g_hotkey_table) {
    entry.reset();
  }
  std::vector<std::unique_ptr<HotkeyEntry>>().swap(g_hotkey_table);
  std::vector<RegisteredId>().swap(g_registered_ids);
  forget_waiting_hotkeys();
  // The replaced procedure stays: the window can outlive the table (when
  // the message loop ends while it still exists), and its messages must
  // still reach its own procedure, the destruction among them.
}

std::int32_t find_hotkey_entry(std::string_view identifier) {
  for (std::size_t i = 0; i < g_hotkey_table.size(); ++i) {
    if (g_hotkey_table[i] != nullptr &&
        g_hotkey_table[i]->identifier == identifier) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

bool run_hotkey_message(std::uint32_t message, std::uintptr_t wparam) {
  // The window activated: a good moment to take a key that another program
  // has given up since.
  if (message == kActivateMessage && (wparam & 0xFFFF) != 0 && !g_stood_aside)
    retry_waiting_hotkeys_now();
  if (message != kHotkeyMessage) return false;
  // A hotkey message with an id that is not ours (anyone can post one) does
  // nothing.
  const char* registered_text = nullptr;
  if (g_stood_aside || !registered_text_for(wparam, &registered_text)) {
    return true;
  }
  const std::string identifier(text_at(registered_text));
  const std::int32_t position = find_hotkey_entry(identifier);
  if (position == 0) {
    return true;
  }
  // The routine may run a message loop that dispatches further messages and
  // registers more hotkeys, so nothing of the table is held across the call.
  const HotkeyCallback callback = g_hotkey_table[position - 1]->callback;
  if (callback != nullptr) {
    callback();
  }
  return true;
}

void hotkey_registry_stand_aside() {
  g_stood_aside = true;
  if (g_platform == nullptr || g_previous_window_procedure == 0) return;
  g_platform->restore_window_procedure(g_procedure_window,
                                       g_previous_window_procedure);
}

}  // namespace pelvrin
