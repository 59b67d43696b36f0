// A screen reader's view of another process's window, through Active
// Accessibility: the object of a window's client area and what it says of
// itself, and the announcements (name and live-region changes) that a
// program raises, received by an out-of-context event hook.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace e2e {

// COM on the driver's thread for as long as it lives.
class ComScope {
 public:
  ComScope();
  ~ComScope();
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
};

// What the object of a window's client area says of itself; hr is the
// first failure met (S_OK when every question was answered).
struct AccessibleReading {
  HRESULT hr = S_OK;
  std::wstring name, value, description, default_action;
  long role = 0;
  long state = 0;
};
std::string describe(const AccessibleReading& r);

// The client-area object of `window` (AccessibleObjectFromWindow with
// OBJID_CLIENT); one reference, released by the holder.
class AccessibleHandle {
 public:
  explicit AccessibleHandle(HWND window);
  ~AccessibleHandle();
  AccessibleHandle(const AccessibleHandle&) = delete;
  AccessibleHandle& operator=(const AccessibleHandle&) = delete;
  HRESULT got() const { return got_; }
  AccessibleReading read() const;
  HRESULT do_default_action() const;

 private:
  IAccessible* object_ = nullptr;
  HRESULT got_ = E_FAIL;
};

// One event seen by the hook, with the name read from its object then.
struct Announcement {
  DWORD event;
  HWND window;
  std::wstring name;
  HRESULT read;  // S_OK when the name was read
};

// An out-of-context hook on name changes up to live-region changes raised
// by the process `pid`; it sees events while the thread pumps messages.
class AnnouncementListener {
 public:
  explicit AnnouncementListener(DWORD pid);
  ~AnnouncementListener();
  AnnouncementListener(const AnnouncementListener&) = delete;
  AnnouncementListener& operator=(const AnnouncementListener&) = delete;
  bool hooked() const { return hook_ != nullptr; }
  // Pumps messages until an event `event` from `window` whose name reads
  // `name` has been seen, or timeout_ms passes.
  bool wait_for(DWORD event, HWND window, const std::wstring& name, DWORD timeout_ms);
  const std::vector<Announcement>& seen() const;
  void forget();

 private:
  HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace e2e
