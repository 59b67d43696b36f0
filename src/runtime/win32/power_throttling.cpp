#include "runtime/win32/power_throttling.h"

#include <windows.h>

#include "runtime/power_throttling.h"

namespace pelvrin::win32 {

namespace {

// Older SDK headers lack these (Windows 10 1709 and 11 added them).
constexpr int kProcessPowerThrottling = 4;  // PROCESS_INFORMATION_CLASS
constexpr ULONG kThrottlingCurrentVersion = 1;
constexpr ULONG kThrottlingExecutionSpeed = 0x1;
constexpr ULONG kThrottlingIgnoreTimerResolution = 0x4;

struct ThrottlingState {
  ULONG Version;
  ULONG ControlMask;
  ULONG StateMask;
};

// SetProcessInformation, looked up at run time: Windows 7 and 8 lack it.
class ProcessPowerThrottling final : public ThrottlingPlatform {
 public:
  ProcessPowerThrottling() {
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
      set_ = reinterpret_cast<SetCall>(
          reinterpret_cast<void*>(GetProcAddress(kernel, "SetProcessInformation")));
    }
  }
  bool available() override { return set_ != nullptr; }
  bool opt_out(unsigned kinds) override {
    if (!set_) return false;
    ThrottlingState state{kThrottlingCurrentVersion, 0, 0};
    if (kinds & kExecutionSpeed) state.ControlMask |= kThrottlingExecutionSpeed;
    if (kinds & kTimerResolution) state.ControlMask |= kThrottlingIgnoreTimerResolution;
    // The state mask stays 0: throttling off for every kind in the control
    // mask; a control mask of 0 lets the system decide again.
    return set_(GetCurrentProcess(), kProcessPowerThrottling, &state, sizeof state) != FALSE;
  }

 private:
  using SetCall = BOOL(WINAPI*)(HANDLE, int, void*, DWORD);
  SetCall set_ = nullptr;
};

}  // namespace

void keep_full_speed_while_clicking(bool clicking) {
  // Both live until exit, when the opt-out's destructor gives the system
  // its default back.
  static ProcessPowerThrottling platform;
  static ThrottlingOptOut opt_out(platform);
  opt_out.set_clicking(clicking);
}

}  // namespace pelvrin::win32
