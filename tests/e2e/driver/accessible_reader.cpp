#include "accessible_reader.h"

#include "framework.h"

#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

namespace e2e {

ComScope::ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
ComScope::~ComScope() { CoUninitialize(); }

namespace {

VARIANT self() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

// Reads one text; S_FALSE (no text) counts as an empty answer.
HRESULT read_text(IAccessible* object,
                  HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                  std::wstring& out) {
  BSTR text = nullptr;
  const HRESULT hr = (object->*get)(self(), &text);
  if (text) {
    out.assign(text, SysStringLen(text));
    SysFreeString(text);
  }
  return hr == S_FALSE ? S_OK : hr;
}

HRESULT read_number(IAccessible* object,
                    HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long& out) {
  VARIANT v;
  VariantInit(&v);
  const HRESULT hr = (object->*get)(self(), &v);
  if (SUCCEEDED(hr) && v.vt == VT_I4) out = v.lVal;
  VariantClear(&v);
  return hr;
}

std::vector<Announcement> g_seen;

void CALLBACK on_event(HWINEVENTHOOK, DWORD event, HWND window, LONG object_id, LONG child_id,
                       DWORD, DWORD) {
  Announcement a{event, window, L"", E_FAIL};
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  if (SUCCEEDED(AccessibleObjectFromEvent(window, object_id, child_id, &object, &child)) &&
      object) {
    BSTR name = nullptr;
    a.read = object->get_accName(child, &name);
    if (name) {
      a.name.assign(name, SysStringLen(name));
      SysFreeString(name);
    }
    object->Release();
  }
  VariantClear(&child);
  g_seen.push_back(a);
}

}  // namespace

std::string describe(const AccessibleReading& r) {
  return format("hr 0x%08lx name %s value %s description %s action %s role %ld state 0x%lx",
                static_cast<unsigned long>(r.hr), quoted(r.name).c_str(), quoted(r.value).c_str(),
                quoted(r.description).c_str(), quoted(r.default_action).c_str(), r.role, r.state);
}

AccessibleHandle::AccessibleHandle(HWND window) {
  got_ = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                    reinterpret_cast<void**>(&object_));
  if (SUCCEEDED(got_) && !object_) got_ = E_POINTER;
}

AccessibleHandle::~AccessibleHandle() {
  if (object_) object_->Release();
}

AccessibleReading AccessibleHandle::read() const {
  AccessibleReading r;
  if (!object_) {
    r.hr = got_;
    return r;
  }
  const HRESULT results[] = {
      read_text(object_, &IAccessible::get_accName, r.name),
      read_text(object_, &IAccessible::get_accValue, r.value),
      read_text(object_, &IAccessible::get_accDescription, r.description),
      read_text(object_, &IAccessible::get_accDefaultAction, r.default_action),
      read_number(object_, &IAccessible::get_accRole, r.role),
      read_number(object_, &IAccessible::get_accState, r.state),
  };
  for (HRESULT hr : results) {
    if (FAILED(hr) && r.hr == S_OK) r.hr = hr;
  }
  return r;
}

HRESULT AccessibleHandle::do_default_action() const {
  return object_ ? object_->accDoDefaultAction(self()) : got_;
}

AnnouncementListener::AnnouncementListener(DWORD pid) {
  g_seen.clear();
  hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                          on_event, pid, 0, WINEVENT_OUTOFCONTEXT);
}

AnnouncementListener::~AnnouncementListener() {
  if (hook_) UnhookWinEvent(hook_);
}

bool AnnouncementListener::wait_for(DWORD event, HWND window, const std::wstring& name,
                                    DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    for (const Announcement& a : g_seen) {
      if (a.event == event && a.window == window && a.name == name) return true;
    }
    if (GetTickCount() - start >= timeout_ms) return false;
    pump_for(20);
  }
}

const std::vector<Announcement>& AnnouncementListener::seen() const { return g_seen; }
void AnnouncementListener::forget() { g_seen.clear(); }

}  // namespace e2e
