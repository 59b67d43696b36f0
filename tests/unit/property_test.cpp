// The control property model: every property the program's routines read or
// write exists on the control they address, in the value form they use; and
// a number that a kind does not have gives nothing, as the run time refuses
// it.

#include "runtime/property.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/click_controller.h"
#include "app/main_window_layout.h"
#include "fakes/fake_click_platform.h"
#include "fakes/fake_form.h"
#include "fakes/fake_hotkey_platform.h"
#include "hotkeys/hotkey_registry.h"

namespace pelvrin {
namespace {

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::window: return "window";
    case Kind::picture_box: return "picture box";
    case Kind::group_box: return "group box";
    case Kind::label: return "label";
    case Kind::hyperlink: return "hyperlink";
    case Kind::check_box: return "check box";
    case Kind::slider: return "slider";
    case Kind::edit_box: return "edit box";
    case Kind::timer: return "timer";
  }
  return "?";
}

const char* type_name(std::optional<ValueType> t) {
  if (!t) return "nothing";
  switch (*t) {
    case ValueType::integer: return "integer";
    case ValueType::text: return "text";
    case ValueType::bytes: return "bytes";
  }
  return "?";
}

// The main window as the run time treats it: a read or write of a number
// that the control's kind does not have, or a write of a value of another
// form, is an error.
class CheckingForm : public fakes::FakeForm {
 public:
  Value read(ControlId control, int number) override {
    check(control, number, std::nullopt);
    return FakeForm::read(control, number);
  }
  void write(ControlId control, int number, const Value& value) override {
    check(control, number, value.type);
    FakeForm::write(control, number, value);
  }

 private:
  static void check(ControlId control, int number, std::optional<ValueType> written) {
    const ControlLayout* c = main_window_layout().find(control);
    const Kind kind = control == main_window ? Kind::window : c != nullptr ? c->kind : Kind::window;
    const std::string where = std::string(c != nullptr ? c->name : "the window") + " (" +
                              kind_name(kind) + ") property " + std::to_string(number);
    const std::optional<ValueType> type = property_type(kind, number);
    EXPECT_TRUE(type.has_value()) << where << " does not exist";
    if (type && written) {
      EXPECT_EQ(type_name(type), type_name(written)) << where << " written with another form";
    }
  }
};

// Every routine of the click controller, in both modes, against the main
// window's controls. (The picker's routines need a picker platform and are
// not run here.)
TEST(PropertiesInUse, TheClickControllersRoutinesUseOnlyPropertiesTheirControlsHave) {
  CheckingForm form;
  fakes::MainFormGuard main(form);
  fakes::FakeClickPlatform clicks;
  fakes::FakeHotkeyPlatform hotkeys;
  create_hotkey_table();

  init_click_controller();
  for (std::int32_t ticked : {0, 1}) {
    SCOPED_TRACE(ticked ? "background mode" : "foreground mode");
    form.set_int(background_check_box, prop::check_ticked, ticked);
    mirror_background_mode();
    update_speed_label();
    start_clicking();
    background_click_tick();
    foreground_click_tick();
    stop_clicking();
  }
  EXPECT_FALSE(form.calls.empty());

  release_hotkey_table();
}

struct TypeCase {
  Kind kind;
  int number;
  std::optional<ValueType> type;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
  *os << kind_name(c.kind) << " property " << c.number;
}

class PropertyType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(PropertyType, Is) {
  EXPECT_STREQ(type_name(property_type(GetParam().kind, GetParam().number)),
               type_name(GetParam().type));
}

constexpr std::optional<ValueType> kNothing{};
constexpr auto kInteger = ValueType::integer;
constexpr auto kText = ValueType::text;
constexpr auto kBytes = ValueType::bytes;

INSTANTIATE_TEST_SUITE_P(
    Common, PropertyType,
    ::testing::Values(TypeCase{Kind::window, 0, kInteger},     // left
                      TypeCase{Kind::timer, 1, kInteger},      // top
                      TypeCase{Kind::label, 2, kInteger},      // width
                      TypeCase{Kind::slider, 3, kInteger},     // height
                      TypeCase{Kind::group_box, 4, kText},     // tag
                      TypeCase{Kind::edit_box, 5, kInteger},   // visible
                      TypeCase{Kind::hyperlink, 6, kInteger},  // disabled
                      TypeCase{Kind::check_box, 7, kBytes},    // mouse pointer
                      TypeCase{Kind::window, 7, kBytes}));

INSTANTIATE_TEST_SUITE_P(
    KindSpecific, PropertyType,
    ::testing::Values(TypeCase{Kind::edit_box, 8, kText},      // text
                      TypeCase{Kind::label, 8, kText},         // caption
                      TypeCase{Kind::timer, 8, kInteger},      // period
                      TypeCase{Kind::picture_box, 10, kBytes}, // picture
                      TypeCase{Kind::check_box, 11, kText},    // caption
                      TypeCase{Kind::check_box, 18, kInteger}, // ticked state
                      TypeCase{Kind::slider, 19, kInteger}));  // position

// Another kind's number, a number between the used ones, and numbers far out.
INSTANTIATE_TEST_SUITE_P(
    Nothing, PropertyType,
    ::testing::Values(TypeCase{Kind::slider, 8, kNothing}, TypeCase{Kind::window, 8, kNothing},
                      TypeCase{Kind::group_box, 8, kNothing},
                      TypeCase{Kind::hyperlink, 8, kNothing},
                      TypeCase{Kind::check_box, 8, kNothing},
                      TypeCase{Kind::picture_box, 8, kNothing},
                      TypeCase{Kind::label, 10, kNothing}, TypeCase{Kind::edit_box, 10, kNothing},
                      TypeCase{Kind::label, 11, kNothing}, TypeCase{Kind::slider, 18, kNothing},
                      TypeCase{Kind::label, 19, kNothing}, TypeCase{Kind::check_box, 19, kNothing},
                      TypeCase{Kind::timer, 19, kNothing}, TypeCase{Kind::check_box, 9, kNothing},
                      TypeCase{Kind::check_box, 12, kNothing},
                      TypeCase{Kind::check_box, 17, kNothing},
                      TypeCase{Kind::slider, 20, kNothing}, TypeCase{Kind::window, -1, kNothing},
                      TypeCase{Kind::label, -8, kNothing}, TypeCase{Kind::timer, 100, kNothing},
                      TypeCase{Kind::edit_box, INT_MIN, kNothing},
                      TypeCase{Kind::picture_box, INT_MAX, kNothing}));

}  // namespace
}  // namespace pelvrin
