// The system's Dynamic Annotation service (IAccPropServices): names,
// descriptions and values given to the system's own controls where the
// window's labels, as the system pairs them, would say the wrong thing; and
// the status label marked as a polite live region. Where the service is
// missing or refuses (it answers E_NOTIMPL on some platforms), the controls
// keep what the system says of them and nothing else changes.
#include <windows.h>
// The annotation service's identifiers are defined in this file.
#include <initguid.h>
#include <oleacc.h>

#include "runtime/win32/accessibility/com_ref.h"
#include "runtime/win32/accessibility/plan_readers.h"
#include "runtime/win32/ole.h"
#include "runtime/win32/wide_text.h"
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

namespace {

// UI Automation's LiveSetting property, which the annotation service maps
// onto the window; its value 1 is "polite".
const GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kPoliteLiveSetting = 1;

const MSAAPROPID& property_of(Facet facet) {
  switch (facet) {
    case Facet::name:
      return PROPID_ACC_NAME;
    case Facet::description:
      return PROPID_ACC_DESCRIPTION;
    case Facet::value:
      return PROPID_ACC_VALUE;
  }
  return PROPID_ACC_NAME;
}

class AccPropAnnotationService final : public AnnotationService {
 public:
  AccPropAnnotationService(ComRef<IAccPropServices> services,
                           const std::vector<ControlState>& controls)
      : services_(std::move(services)), controls_(controls) {}

  bool annotate(ControlId control, Facet facet, const Text& text) override {
    HWND hwnd = window_of(control);
    if (!hwnd) return true;  // nothing to name: not a refusal
    return SUCCEEDED(services_->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                               property_of(facet), wide(text).c_str()));
  }

  bool mark_polite_live_region(ControlId control) override {
    HWND hwnd = window_of(control);
    if (!hwnd) return true;
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = kPoliteLiveSetting;
    return SUCCEEDED(services_->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                            kLiveSettingProperty, polite));
  }

 private:
  HWND window_of(ControlId control) const {
    if (control <= 0 || control >= static_cast<ControlId>(controls_.size())) return nullptr;
    return controls_[static_cast<std::size_t>(control)].hwnd;
  }

  ComRef<IAccPropServices> services_;
  const std::vector<ControlState>& controls_;
};

// The service, or nullptr where the system has none.
std::unique_ptr<AnnotationService> annotation_service(const std::vector<ControlState>& controls) {
  ensure_com_initialised();
  ComRef<IAccPropServices> services;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(services.out()))) ||
      !services) {
    return nullptr;
  }
  return std::make_unique<AccPropAnnotationService>(std::move(services), controls);
}

}  // namespace

void Win32Form::annotate_controls() {
  const AccessibilityPlan& plan = layout_.accessibility;
  if (plan.texts.empty() && plan.live_regions.empty()) return;
  annotator_ = std::make_unique<Annotator>(annotation_service(controls_));
  annotator_->mark_live_regions(plan);
  annotator_->apply(planned_annotations(plan, label_text_of, drawn_by_run_time, &controls_));
}

}  // namespace pelvrin::win32
