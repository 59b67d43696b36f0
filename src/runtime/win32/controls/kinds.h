// The behaviour of each kind, one defined in each file of this folder; only
// the table in control_kind.cpp refers to them by name.
#pragma once

#include "runtime/text.h"
#include "runtime/win32/controls/control_kind.h"

namespace pelvrin::win32 {

const ControlKind& label_kind();
const ControlKind& edit_box_kind();
const ControlKind& check_box_kind();
const ControlKind& slider_kind();
const ControlKind& picture_box_kind();
const ControlKind& hyperlink_kind();
const ControlKind& group_box_kind();
const ControlKind& timer_kind();

// Writes the caption of a label or check box, unless it is the one shown;
// true when it was written.
bool write_caption(ControlState& c, const Text& caption);

}  // namespace pelvrin::win32
