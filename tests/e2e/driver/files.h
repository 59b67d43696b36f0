// Reading files, of the Windows side or of the Linux side (Z:\...).
#pragma once

#include <string>

namespace e2e {

// The whole content of the file at `path`, read while others may still be
// writing it (such as a record another process appends to, or a file under
// /proc); empty when the file cannot be opened.
std::string read_file(const std::wstring& path);

}  // namespace e2e
