#include "hotkeys/hotkey_retry.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "hotkeys/hotkey_platform.h"

namespace pelvrin {

namespace {

// A registration the platform refused, as it was asked for.
struct WaitingHotkey {
  std::uintptr_t window;
  std::uint32_t modifiers;
  std::uint32_t key_code;
  HotkeyCallback callback;
  const char* identifier;
};

std::vector<WaitingHotkey> g_waiting;
std::optional<std::int64_t> g_last_round_ms;

}  // namespace

int register_hotkey_or_wait(std::uintptr_t window, std::uint32_t modifiers,
                            std::uint32_t key_code, HotkeyCallback callback,
                            const char* 标识文本) {
  if (窗口_热键注册(window, modifiers, key_code, callback, 标识文本) != 0) return 1;
  // Refused for a reason of the registry's own (the identifier is
  // recorded already): trying again would not change that.
  if (find_hotkey_entry(标识文本 == nullptr ? "" : 标识文本) != 0) return 0;
  if (!hotkey_waiting(标识文本))
    g_waiting.push_back({window, modifiers, key_code, callback, 标识文本});
  return 0;
}

bool retry_waiting_hotkeys() {
  const std::int64_t now_ms = hotkey_platform_milliseconds_now();
  if (g_last_round_ms && now_ms - *g_last_round_ms < kHotkeyRetryIntervalMs) return false;
  g_last_round_ms = now_ms;
  retry_waiting_hotkeys_now();
  return true;
}

void retry_waiting_hotkeys_now() {
  // Registration can run nothing of ours, but the list is copied anyway so
  // that a request taken off during the round cannot be skipped over.
  const std::vector<WaitingHotkey> round = g_waiting;
  for (const WaitingHotkey& w : round) {
    if (窗口_热键注册(w.window, w.modifiers, w.key_code, w.callback, w.identifier) == 0)
      continue;
    g_waiting.erase(std::remove_if(g_waiting.begin(), g_waiting.end(),
                                   [&](const WaitingHotkey& x) {
                                     return x.identifier == w.identifier;
                                   }),
                    g_waiting.end());
  }
}

bool hotkey_waiting(const char* 标识文本) {
  return std::any_of(g_waiting.begin(), g_waiting.end(),
                     [&](const WaitingHotkey& w) { return w.identifier == 标识文本; });
}

void forget_waiting_hotkeys() {
  std::vector<WaitingHotkey>().swap(g_waiting);
  g_last_round_ms.reset();
}

}  // namespace pelvrin
