// Names, descriptions and values that the window's plan gives to the
// system's own controls (the slider, the edit boxes), handed to the
// platform's annotation service. The service may refuse (it is missing or
// not implemented): then nothing more is asked of it and nothing else
// changes; the controls keep what the platform says of them by itself.
#pragma once

#include <memory>
#include <vector>

#include "runtime/accessible_description.h"

namespace pelvrin {

struct Annotation {
  ControlId control;
  Facet facet;
  Text text;  // CP936
  bool operator==(const Annotation& o) const {
    return control == o.control && facet == o.facet && text == o.text;
  }
};

// The platform's annotation service for one window's controls.
class AnnotationService {
 public:
  virtual ~AnnotationService() = default;
  // False when the service refuses.
  virtual bool annotate(ControlId control, Facet facet, const Text& text) = 0;
  // Marks the control as a polite live region; false when refused.
  virtual bool mark_polite_live_region(ControlId control) = 0;
};

// Tells which controls answer for themselves (the run time's own drawn
// controls): the plan's texts reach them directly, not through annotations.
using AnswersForItself = bool (*)(void* context, ControlId control);

// Every annotation of the plan, labels read now.
std::vector<Annotation> planned_annotations(const AccessibilityPlan& plan, LabelReader label_text,
                                            AnswersForItself answers, void* context);

// The annotations that follow a label whose text has just changed.
std::vector<Annotation> annotations_after_label_change(const AccessibilityPlan& plan,
                                                       ControlId label, LabelReader label_text,
                                                       AnswersForItself answers, void* context);

// Hands annotations to the service until it refuses once; from then on the
// service is let go and nothing more is asked.
class Annotator {
 public:
  explicit Annotator(std::unique_ptr<AnnotationService> service)
      : service_(std::move(service)) {}
  void apply(const std::vector<Annotation>& annotations);
  void mark_live_regions(const AccessibilityPlan& plan);
  bool working() const { return service_ != nullptr; }

 private:
  std::unique_ptr<AnnotationService> service_;  // nullptr: missing or refused
};

}  // namespace pelvrin
