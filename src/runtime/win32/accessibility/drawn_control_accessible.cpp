#include "runtime/win32/accessibility/drawn_control_accessible.h"

#include <new>
#include <string>

#include "runtime/accessible_description.h"
#include "runtime/win32/accessibility/com_ref.h"
#include "runtime/win32/ole.h"
#include "runtime/win32/wide_text.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

long msaa_role(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::link:
      return ROLE_SYSTEM_LINK;
    case AccessibleRole::graphic:
      return ROLE_SYSTEM_GRAPHIC;
  }
  return ROLE_SYSTEM_CLIENT;
}

long msaa_states(std::uint32_t states) {
  struct Pair {
    std::uint32_t ours;
    long msaa;
  };
  static const Pair pairs[] = {
      {state_unavailable, STATE_SYSTEM_UNAVAILABLE}, {state_focusable, STATE_SYSTEM_FOCUSABLE},
      {state_focused, STATE_SYSTEM_FOCUSED},         {state_linked, STATE_SYSTEM_LINKED},
      {state_traversed, STATE_SYSTEM_TRAVERSED},     {state_hot_tracked, STATE_SYSTEM_HOTTRACKED},
      {state_pressed, STATE_SYSTEM_PRESSED},
  };
  long out = 0;
  for (const Pair& p : pairs) {
    if (states & p.ours) out |= p.msaa;
  }
  return out;
}

bool is_self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// A text for the reader: a new BSTR, or S_FALSE and nullptr for none.
HRESULT give_text(const Text& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  const std::wstring w = wide(text);
  *out = SysAllocStringLen(w.c_str(), static_cast<UINT>(w.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

class DrawnControlAccessible final : public IAccessible {
 public:
  DrawnControlAccessible(HWND hwnd, ComRef<IAccessible> standard)
      : hwnd_(hwnd), standard_(std::move(standard)) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: no type information; readers use the IAccessible methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // What the control says of itself.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    return text_of(child, &AccessibleFacts::name, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return text_of(child, &AccessibleFacts::value, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return text_of(child, &AccessibleFacts::description, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return text_of(child, &AccessibleFacts::default_action, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    AccessibleFacts facts;
    if (HRESULT hr = facts_for(child, facts); hr != S_OK) return hr;
    out->vt = VT_I4;
    out->lVal = msaa_role(facts.role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    AccessibleFacts facts;
    if (HRESULT hr = facts_for(child, facts); hr != S_OK) return hr;
    long states = msaa_states(facts.states);
    if (!IsWindowVisible(hwnd_)) states |= STATE_SYSTEM_INVISIBLE;
    out->vt = VT_I4;
    out->lVal = states;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    AccessibleFacts facts;
    if (HRESULT hr = facts_for(child, facts); hr != S_OK) return hr;
    if (facts.default_action.empty()) return DISP_E_MEMBERNOTFOUND;
    if (facts.states & state_unavailable) return E_FAIL;
    return PostMessageW(hwnd_, kDoDefaultActionMessage, 0, 0) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return connected() ? S_OK : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return connected() ? E_INVALIDARG : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    AccessibleFacts facts;
    const HRESULT hr = facts_for(child, facts);
    return hr == S_OK ? S_FALSE : hr;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    AccessibleFacts facts;
    const HRESULT hr = facts_for(child, facts);
    return hr == S_OK ? S_FALSE : hr;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    AccessibleFacts facts;
    const HRESULT hr = facts_for(child, facts);
    return hr == S_OK ? S_FALSE : hr;
  }

  // Where it is and what is around it: the system's standard object.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    return standard_->get_accParent(out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    return standard_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    return standard_->get_accSelection(out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h,
                                        VARIANT child) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    return standard_->accLocation(x, y, w, h, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT start, VARIANT* out) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    return standard_->accNavigate(dir, start, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    return standard_->accHitTest(x, y, out);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~DrawnControlAccessible() = default;

  bool connected() const {
    Win32Form* form = Win32Form::instance();
    return form && IsWindow(hwnd_) && form->from_window(hwnd_) != nullptr;
  }

  // S_OK with the control's facts now; E_INVALIDARG for a child (it has
  // none); RPC_E_DISCONNECTED once the control is gone.
  HRESULT facts_for(const VARIANT& child, AccessibleFacts& facts) const {
    if (!is_self(child)) return E_INVALIDARG;
    Win32Form* form = Win32Form::instance();
    if (!form || !IsWindow(hwnd_) || !form->accessible_facts(hwnd_, facts)) {
      return RPC_E_DISCONNECTED;
    }
    return S_OK;
  }

  HRESULT text_of(const VARIANT& child, Text AccessibleFacts::*field, BSTR* out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    AccessibleFacts facts;
    if (HRESULT hr = facts_for(child, facts); hr != S_OK) return hr;
    return give_text(facts.*field, out);
  }

  LONG refs_ = 1;
  HWND hwnd_;
  ComRef<IAccessible> standard_;
};

}  // namespace

IAccessible* new_drawn_control_accessible(HWND hwnd) {
  ComRef<IAccessible> standard;
  if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(standard.out()))) ||
      !standard) {
    return nullptr;
  }
  return new (std::nothrow) DrawnControlAccessible(hwnd, std::move(standard));
}

bool answer_get_object(HWND hwnd, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (static_cast<DWORD>(lparam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
  // Handing an object to another process goes through COM.
  ensure_com_initialised();
  IAccessible* object = new_drawn_control_accessible(hwnd);
  if (!object) return false;
  result = LresultFromObject(IID_IAccessible, wparam, object);
  object->Release();  // the result holds its own reference
  return true;
}

}  // namespace pelvrin::win32
