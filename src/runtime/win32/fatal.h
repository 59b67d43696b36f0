#pragma once

namespace pelvrin::win32 {

// True from the moment a fatal error is reported: its box waits for OK and
// the process ends then, so no event is raised any more, no web address is
// opened and no quit message is posted.
bool ending_fatally();

// A property number that the control's kind does not have: a fault in the
// program itself, reported as a fatal run-time error.
[[noreturn]] void fatal_error_bad_property();

}  // namespace pelvrin::win32
