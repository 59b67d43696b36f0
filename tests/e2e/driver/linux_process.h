// The Linux side of the program's Wine process, read through /proc (Z:).
#pragma once

#include <string>

namespace e2e {

// The Linux process that runs `program`'s Wine process (found through
// /proc, among the processes of this driver's own Wine prefix), and its
// resident set size in kB; 0 when it cannot be found.
long linux_pid_of_program(const std::wstring& program_path);
long resident_kb(long linux_pid);

// Holds the Linux process still (SIGSTOP) or lets it go on (SIGCONT), as a
// loaded machine or a sleep and resume of the machine would, through the
// host's kill; true once /proc shows it stopped or running again.
bool hold_still(long linux_pid, bool still);

}  // namespace e2e
