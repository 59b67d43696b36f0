#include "runtime/property.h"

namespace pelvrin {

namespace {

// A property that only controls of one kind have.
struct OwnProperty {
  Kind kind;
  int number;
  ValueType type;
};

constexpr OwnProperty kOwnProperties[] = {
    {Kind::edit_box, prop::edit_text, ValueType::text},
    {Kind::label, prop::label_caption, ValueType::text},
    {Kind::timer, prop::timer_period, ValueType::integer},
    {Kind::picture_box, prop::picture, ValueType::bytes},
    {Kind::check_box, prop::check_caption, ValueType::text},
    {Kind::check_box, prop::check_ticked, ValueType::integer},
    {Kind::slider, prop::slider_position, ValueType::integer},
};

}  // namespace

std::optional<ValueType> property_type(Kind kind, int number) {
  switch (number) {
    case prop::left:
    case prop::top:
    case prop::width:
    case prop::height:
    case prop::visible:
    case prop::disabled:
      return ValueType::integer;
    case prop::tag:
      return ValueType::text;
    case prop::mouse_pointer:
      return ValueType::bytes;
    default:
      break;
  }
  for (const OwnProperty& own : kOwnProperties) {
    if (own.kind == kind && own.number == number) return own.type;
  }
  return std::nullopt;
}

}  // namespace pelvrin
