// The Linux side of the program's Wine process, read through /proc (Z:).
#pragma once

#include <string>

namespace e2e {

// The Linux process that runs `program`'s Wine process (found through
// /proc, among the processes of this driver's own Wine prefix), and its
// resident set size in kB; 0 when it cannot be found.
long linux_pid_of_program(const std::wstring& program_path);
long resident_kb(long linux_pid);

}  // namespace e2e
