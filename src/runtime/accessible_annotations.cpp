#include "runtime/accessible_annotations.h"

namespace pelvrin {

namespace {

Annotation annotation_of(const AccessibleText& t, LabelReader label_text, void* context) {
  const Text text =
      t.label == 0 ? Text(t.fixed) : facet_of_label(t.facet, label_text(context, t.label));
  return Annotation{t.control, t.facet, text};
}

}  // namespace

std::vector<Annotation> planned_annotations(const AccessibilityPlan& plan, LabelReader label_text,
                                            AnswersForItself answers, void* context) {
  std::vector<Annotation> out;
  for (const AccessibleText& t : plan.texts) {
    if (answers(context, t.control)) continue;
    out.push_back(annotation_of(t, label_text, context));
  }
  return out;
}

std::vector<Annotation> annotations_after_label_change(const AccessibilityPlan& plan,
                                                       ControlId label, LabelReader label_text,
                                                       AnswersForItself answers, void* context) {
  std::vector<Annotation> out;
  for (const AccessibleText& t : plan.texts) {
    if (t.label != label || answers(context, t.control)) continue;
    out.push_back(annotation_of(t, label_text, context));
  }
  return out;
}

void Annotator::apply(const std::vector<Annotation>& annotations) {
  for (const Annotation& a : annotations) {
    if (!service_) return;
    if (!service_->annotate(a.control, a.facet, a.text)) service_.reset();
  }
}

void Annotator::mark_live_regions(const AccessibilityPlan& plan) {
  for (ControlId live : plan.live_regions) {
    if (!service_) return;
    if (!service_->mark_polite_live_region(live)) service_.reset();
  }
}

}  // namespace pelvrin
