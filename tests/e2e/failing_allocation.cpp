// Linked into pelvrin_failing_allocation.exe beside the program's own code:
// an operator new that fails one allocation on request, as when memory has
// run out. The request is the auto-reset event named
// "Pelvrin.E2E.FailNextAllocation.<process id>", which the test driver
// sets: the next allocation after it fails the way operator new fails, by
// calling the new-handler (or throwing std::bad_alloc when there is none),
// and later ones succeed again.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <new>

namespace {

HANDLE fail_request() {
  static const HANDLE event = [] {
    wchar_t name[64];
    std::swprintf(name, 64, L"Pelvrin.E2E.FailNextAllocation.%lu", GetCurrentProcessId());
    return CreateEventW(nullptr, FALSE, FALSE, name);
  }();
  return event;
}

}  // namespace

void* operator new(std::size_t size) {
  if (size == 0) size = 1;
  bool failing = WaitForSingleObject(fail_request(), 0) == WAIT_OBJECT_0;
  for (;;) {
    if (!failing) {
      if (void* p = std::malloc(size)) return p;
    }
    failing = false;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
