// Live handle counts for the soak tests: GetGuiResources does not count
// under every platform, so the run time's own owners are asked.
#include "runtime/win32/win32_form.h"

namespace pelvrin::win32 {

int live_handle_count(int kind) {
  switch (kind) {
    case 0: return MousePointer::live_count();
    case 1: return Picture::live_icons();
    case 2: return Picture::live_bitmaps();
    case 3: return Picture::live_images();
    case 4: return UniqueFont::live_count();
    case 5: return UniqueWindow::live_count();
    default: return -1;
  }
}

}  // namespace pelvrin::win32
