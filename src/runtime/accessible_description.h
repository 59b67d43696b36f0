// What a screen reader or a voice-control program reads from a control:
// its name, description, value, role, states and default action, decided
// here without any platform types. The layout says which label names which
// control; the Windows run time turns these facts into Active
// Accessibility answers and annotations.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/form.h"
#include "runtime/text.h"

namespace pelvrin {

// What a label's text gives a control.
enum class Facet {
  name,         // the label's text up to its colon, without leading arrows and dashes
  description,  // the label's whole text
  value,        // the label's text after its colon ("当前速度：5毫秒/次" gives "5毫秒/次")
};

// One fact of a control read from a label of the window, or given as a
// fixed text when no label says it (label 0).
struct AccessibleText {
  ControlId control;
  Facet facet;
  ControlId label = 0;
  std::string_view fixed;  // CP936, used when label is 0
};

// The window's accessibility as data: which texts name and describe which
// controls, and which labels are live regions whose every new text is
// announced (politely: after what the reader is saying).
struct AccessibilityPlan {
  std::vector<AccessibleText> texts;
  std::vector<ControlId> live_regions;
};

// What `facet` makes of a label's text.
Text facet_of_label(Facet facet, std::string_view label_text);

// The control's text for `facet` under `plan`, reading labels through
// `label_text`; nothing when the plan does not say.
using LabelReader = Text (*)(void* context, ControlId label);
std::optional<Text> planned_text(const AccessibilityPlan& plan, ControlId control, Facet facet,
                                 LabelReader label_text, void* context);

bool is_live_region(const AccessibilityPlan& plan, ControlId control);

// Roles and states, named as the platform's accessibility names them.
enum class AccessibleRole { link, graphic };

enum AccessibleState : std::uint32_t {
  state_unavailable = 1u << 0,   // disabled
  state_focusable = 1u << 1,
  state_focused = 1u << 2,
  state_linked = 1u << 3,        // a link
  state_traversed = 1u << 4,     // a link that has been opened
  state_hot_tracked = 1u << 5,   // under the mouse pointer
  state_pressed = 1u << 6,       // held down (a drag is on)
};

struct AccessibleFacts {
  Text name, description, value, default_action;  // CP936; empty: none
  AccessibleRole role = AccessibleRole::graphic;
  std::uint32_t states = 0;
};

// The run time's link: a caption that opens an address.
struct LinkView {
  Text caption;
  Text address;
  bool visited = false;
  bool hovered = false;
  bool focused = false;
  bool disabled = false;
};
AccessibleFacts describe_link(const LinkView& link);

// The target picker: a picture dragged onto the window to pick. It reads as
// a graphic, not a button: a click or a voice command's "click" does
// nothing with it, and a button's role would promise that it does. It
// takes no keyboard focus (it cannot be dragged by keys) and has no
// default action; it is pressed while a drag holds it.
struct PickerView {
  Text name;         // from the plan
  Text description;  // from the plan
  bool disabled = false;
  bool dragging = false;
};
AccessibleFacts describe_picker(const PickerView& picker);

// The link's default action, as the system's own links name it.
inline constexpr std::string_view kLinkDefaultAction = "跳转";

}  // namespace pelvrin
