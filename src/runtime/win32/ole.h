#pragma once

namespace pelvrin::win32 {

// COM on the GUI thread, apartment-threaded, started the first time it is
// needed and ended by end_com_and_ole() when the process ends. Most runs
// never need it, and starting it costs start-up time.

// COM alone: enough for the shell to start a browser, which may go through
// a COM handler.
void ensure_com_initialised();

// OLE, which includes COM: the system's picture loader needs it.
void ensure_ole_initialised();

// Ends whatever of the two was started, each with its own closing call.
void end_com_and_ole();

}  // namespace pelvrin::win32
