#include "linux_process.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <cwctype>
#include <vector>

#include "files.h"
#include "framework.h"

namespace e2e {
namespace {

// The value of `name` in a NUL-separated environment block.
std::string environment_value(const std::string& block, const std::string& name) {
  const std::string key = name + "=";
  std::size_t at = 0;
  while (at < block.size()) {
    std::size_t end = block.find('\0', at);
    if (end == std::string::npos) end = block.size();
    if (block.compare(at, key.size(), key) == 0) return block.substr(at + key.size(), end - at - key.size());
    at = end + 1;
  }
  return {};
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

long linux_pid_of_program(const std::wstring& program_path) {
  const std::string prefix = environment_value(read_file(L"Z:\\proc\\self\\environ"), "WINEPREFIX");
  std::wstring base = program_path.substr(program_path.find_last_of(L"\\/") + 1);
  const std::string name = lower(utf8(base));
  if (prefix.empty() || name.empty()) return 0;

  std::vector<long> found;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::wstring dir = entry.cFileName;
    if (dir.empty() || !std::iswdigit(dir[0])) continue;
    const std::wstring root = L"Z:\\proc\\" + dir + L"\\";
    // The program's Wine process has the program as its argv[0].
    const std::string command = read_file(root + L"cmdline");
    const std::string argv0 = lower(command.substr(0, command.find('\0')));
    const std::size_t slash = argv0.find_last_of("\\/");
    if (argv0.substr(slash == std::string::npos ? 0 : slash + 1) != name) continue;
    if (environment_value(read_file(root + L"environ"), "WINEPREFIX") != prefix) continue;
    found.push_back(std::stol(dir));
    say("  Linux process %s of this prefix runs %s", utf8(dir).c_str(), argv0.c_str());
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found.size() == 1 ? found[0] : 0;
}

long resident_kb(long linux_pid) {
  const std::string status = read_file(L"Z:\\proc\\" + std::to_wstring(linux_pid) + L"\\status");
  const std::size_t at = status.find("VmRSS:");
  if (at == std::string::npos) return 0;
  return std::strtol(status.c_str() + at + 6, nullptr, 10);
}

namespace {

// The state letter of a Linux process (R, S, T for stopped, ...).
char state_of(long linux_pid) {
  const std::string stat = read_file(L"Z:\\proc\\" + std::to_wstring(linux_pid) + L"\\stat");
  const std::size_t close = stat.rfind(')');  // after the command, which may hold spaces
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

}  // namespace

bool hold_still(long linux_pid, bool still) {
  // Wine starts a host (ELF) program named by a Z: path as a Linux process.
  std::wstring command = std::wstring(L"/bin/kill -") + (still ? L"STOP " : L"CONT ") +
                         std::to_wstring(linux_pid);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(L"Z:\\bin\\kill", &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info))
    return false;
  if (info.hThread) CloseHandle(info.hThread);
  if (info.hProcess) CloseHandle(info.hProcess);
  for (int i = 0; i < 200; ++i) {
    if ((state_of(linux_pid) == 'T') == still) return true;
    pump_for(5);  // the driver's own windows keep receiving meanwhile
  }
  return false;
}

}  // namespace e2e
