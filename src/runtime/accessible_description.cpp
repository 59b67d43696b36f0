#include "runtime/accessible_description.h"

namespace pelvrin {

namespace {

// The length in bytes of the CP936 character that starts at text[i]: two
// for a lead byte followed by a trail byte, else one.
std::size_t char_length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  return lead >= 0x81 && lead <= 0xFE && i + 1 < text.size() ? 2 : 1;
}

bool is_colon(std::string_view c) { return c == ":" || c == "："; }

// Arrows, dashes and blanks that point at a control rather than say
// anything.
bool is_decoration(std::string_view c) {
  return c == " " || c == "-" || c == "=" || c == ">" || c == "<" || c == "←" || c == "→" ||
         c == "—" || c == "　";
}

// Where the first colon starts, and where the text after it starts.
struct ColonAt {
  std::size_t start = std::string_view::npos, after = std::string_view::npos;
};
ColonAt first_colon(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = char_length(text, i);
    if (is_colon(text.substr(i, n))) return {i, i + n};
    i += n;
  }
  return {};
}

std::string_view without_leading_decoration(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = char_length(text, i);
    if (!is_decoration(text.substr(i, n))) break;
    i += n;
  }
  return text.substr(i);
}

std::string_view without_trailing_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

Text facet_of_label(Facet facet, std::string_view label_text) {
  const ColonAt colon = first_colon(label_text);
  switch (facet) {
    case Facet::name: {
      std::string_view head = label_text.substr(0, colon.start);
      return Text(without_trailing_blanks(without_leading_decoration(head)));
    }
    case Facet::description:
      return Text(label_text);
    case Facet::value:
      if (colon.after == std::string_view::npos) return Text(label_text);
      return Text(without_leading_decoration(label_text.substr(colon.after)));
  }
  return {};
}

std::optional<Text> planned_text(const AccessibilityPlan& plan, ControlId control, Facet facet,
                                 LabelReader label_text, void* context) {
  for (const AccessibleText& t : plan.texts) {
    if (t.control != control || t.facet != facet) continue;
    if (t.label == 0) return Text(t.fixed);
    return facet_of_label(facet, label_text(context, t.label));
  }
  return std::nullopt;
}

bool is_live_region(const AccessibilityPlan& plan, ControlId control) {
  for (ControlId live : plan.live_regions) {
    if (live == control) return true;
  }
  return false;
}

AccessibleFacts describe_link(const LinkView& link) {
  std::uint32_t states = state_linked | (link.disabled ? state_unavailable : state_focusable);
  if (link.visited) states |= state_traversed;
  if (link.hovered) states |= state_hot_tracked;
  if (link.focused) states |= state_focused;
  return AccessibleFacts{.name = link.caption,
                         .value = link.address,
                         .default_action = Text(kLinkDefaultAction),
                         .role = AccessibleRole::link,
                         .states = states};
}

AccessibleFacts describe_picker(const PickerView& picker) {
  return AccessibleFacts{.name = picker.name,
                         .description = picker.description,
                         .role = AccessibleRole::graphic,
                         .states = (picker.disabled ? state_unavailable : 0u) |
                                   (picker.dragging ? state_pressed : 0u)};
}

}  // namespace pelvrin
