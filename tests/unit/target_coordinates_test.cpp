// A pick of a window that the system stretches: the target fields must hold
// the point in the coordinates that window reads from a mouse message, or
// the background clicks miss it. Wine treats every process as per-monitor
// aware and never stretches a window, so only Windows shows the stretching
// itself (an unaware or system-aware window on a monitor of another DPI);
// here a fake platform reports what Windows reports for such a window, and
// the fields must come out in that window's logical pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "app/main_window_layout.h"
#include "fakes/fake_form.h"
#include "fakes/fake_picker_platform.h"
#include "picker/target_coordinates.h"
#include "picker/target_picker.h"
#include "runtime/property.h"

namespace {

using namespace pelvrin;
using fakes::FakeForm;

constexpr std::uintptr_t kTarget = 0x00020010;

// One target window whose client area starts at `origin` (physical screen
// pixels, as a per-monitor aware caller's ClientToScreen gives it); every
// point of the screen lies over it.
class StretchingPlatform : public PickerPlatform {
 public:
  StretchingPlatform(FakeForm& form, WindowScaling scaling, std::int32_t origin_x,
                     std::int32_t origin_y)
      : form_(form), scaling_(scaling), origin_x_(origin_x), origin_y_(origin_y) {
    set_picker_platform(this);
  }
  ~StretchingPlatform() override { set_picker_platform(nullptr); }

  void set_capture(std::uintptr_t) override {}
  void release_capture() override {}
  std::uintptr_t window_from_point(std::int32_t, std::int32_t) override { return kTarget; }
  void cursor_pos(std::int32_t& x, std::int32_t& y) override {
    x = form_.pointer_x;
    y = form_.pointer_y;
  }
  void client_to_screen(std::uintptr_t, std::int32_t& x, std::int32_t& y) override {
    x += origin_x_;
    y += origin_y_;
  }
  WindowScaling window_scaling(std::uintptr_t window) override {
    EXPECT_EQ(window, kTarget);
    return scaling_;
  }
  std::int32_t window_text(std::uintptr_t, char* buffer, std::int32_t size) override {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }

 private:
  FakeForm& form_;
  WindowScaling scaling_;
  std::int32_t origin_x_, origin_y_;
};

struct StretchCase {
  const char* what;
  WindowScaling scaling;
  std::int32_t dx, dy;  // physical pixels from the client origin
  std::string x, y;     // what the fields must say
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.what; }

class PickOfAStretchedWindow : public ::testing::TestWithParam<StretchCase> {};

TEST_P(PickOfAStretchedWindow, FieldsHoldThePointInTheWindowsOwnCoordinates) {
  const StretchCase& c = GetParam();
  FakeForm form;
  form.events = main_window_layout().events;
  fakes::MainFormGuard main(form);
  const std::int32_t origin_x = 1200, origin_y = 300;  // a second monitor
  // One target window, under every point of the screen.
  fakes::FakePickerPlatform platform(form);
  platform.default_window = kTarget;
  platform.client_origins[kTarget] = {origin_x, origin_y};
  platform.scalings[kTarget] = c.scaling;

  platform.set_left_button(true);
  begin_target_drag();
  form.pointer_x = origin_x + c.dx;
  form.pointer_y = origin_y + c.dy;
  track_target_drag();
  end_target_drag();

  // The field named Y holds the x coordinate and the one named X holds y.
  EXPECT_EQ(form.get(target_client_x_field, prop::edit_text).bytes, c.x);
  EXPECT_EQ(form.get(target_client_y_field, prop::edit_text).bytes, c.y);
  EXPECT_EQ(form.get(client_x_label, prop::label_caption).bytes, c.x);
  EXPECT_EQ(form.get(client_y_label, prop::label_caption).bytes, c.y);
}

constexpr auto kAware = DpiAwareness::per_monitor_aware;
constexpr auto kSystem = DpiAwareness::system_aware;
constexpr auto kUnaware = DpiAwareness::unaware;

INSTANTIATE_TEST_SUITE_P(
    Cases, PickOfAStretchedWindow,
    ::testing::Values(
        // Per-monitor aware windows read physical pixels at every scale,
        // also while the DPI they draw for is not yet their monitor's (a
        // window just moved to another monitor).
        StretchCase{"aware at 100 %", {kAware, 96, 96}, 120, 45, "120", "45"},
        StretchCase{"aware, drawn for 96 on a 150 % monitor", {kAware, 96, 144}, 120, 45, "120",
                    "45"},
        StretchCase{"aware, drawn for 192 on a 100 % monitor", {kAware, 192, 96}, 120, 45, "120",
                    "45"},
        StretchCase{"aware at 150 %", {kAware, 144, 144}, 120, 45, "120", "45"},
        StretchCase{"aware at 200 %", {kAware, 192, 192}, 120, 45, "120", "45"},
        // Unaware windows draw for 96 DPI and are stretched by the monitor's.
        StretchCase{"unaware at 100 %", {kUnaware, 96, 96}, 120, 45, "120", "45"},
        StretchCase{"unaware at 150 %", {kUnaware, 96, 144}, 120, 45, "80", "30"},
        StretchCase{"unaware at 200 %", {kUnaware, 96, 192}, 120, 45, "60", "23"},
        StretchCase{"unaware at 200 %, above and left of the client area", {kUnaware, 96, 192},
                    -7, -31, "-4", "-16"},
        // System-aware windows draw for the DPI the system had at sign-in:
        // stretched only on a monitor of another DPI.
        StretchCase{"system aware (96) at 100 %", {kSystem, 96, 96}, 120, 45, "120", "45"},
        StretchCase{"system aware (96) at 150 %", {kSystem, 96, 144}, 120, 45, "80", "30"},
        StretchCase{"system aware (144) at 150 %", {kSystem, 144, 144}, 120, 45, "120", "45"},
        StretchCase{"system aware (144) at 200 %", {kSystem, 144, 192}, 120, 45, "90", "34"},
        StretchCase{"system aware (192) at 100 %", {kSystem, 192, 96}, 120, 45, "240", "90"},
        // A DPI the system could not tell leaves the point as it is: the
        // monitor's, or the window's (a window that has gone gives 0).
        StretchCase{"unaware, monitor DPI unknown", {kUnaware, 96, 0}, 120, 45, "120", "45"},
        StretchCase{"unaware, window DPI unknown", {kUnaware, 0, 144}, 120, 45, "120", "45"},
        StretchCase{"system aware, window DPI unknown", {kSystem, 0, 192}, 120, 45, "120", "45"}));

}  // namespace
