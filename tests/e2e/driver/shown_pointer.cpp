#include "shown_pointer.h"

#include "framework.h"
#include "points.h"
#include "windows_util.h"

namespace e2e {

HCURSOR shown_pointer() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info)) return nullptr;
  return info.hCursor;
}

HCURSOR settled_pointer(DWORD timeout_ms, std::initializer_list<HCURSOR> unlike) {
  auto wanted = [&](HCURSOR c) {
    if (c == nullptr) return false;
    for (HCURSOR u : unlike)
      if (c == u) return false;
    return true;
  };
  wait_until(timeout_ms, [&] { return wanted(shown_pointer()); });
  HCURSOR last = shown_pointer();
  ULONGLONG since = GetTickCount64();
  wait_until(timeout_ms, [&] {
    HCURSOR now = shown_pointer();
    if (now != last) {
      last = now;
      since = GetTickCount64();
    }
    return GetTickCount64() - since >= 300;
  });
  return last;
}

namespace {

// The pixels of a bitmap as 32-bit top-down rows, appended to `out`.
void append_pixels(HBITMAP bitmap, std::vector<unsigned char>& out) {
  BITMAP b{};
  if (bitmap == nullptr || !GetObjectW(bitmap, sizeof b, &b)) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = b.bmWidth;
  info.bmiHeader.biHeight = -b.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(b.bmWidth) * b.bmHeight * 4);
  HDC dc = GetDC(nullptr);
  const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(b.bmHeight), pixels.data(), &info,
                             DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  if (rows != b.bmHeight) return;
  out.insert(out.end(), pixels.begin(), pixels.end());
}

}  // namespace

std::vector<unsigned char> pointer_image(HCURSOR cursor) {
  ICONINFO info{};
  if (cursor == nullptr || !GetIconInfo(cursor, &info)) return {};
  std::vector<unsigned char> image{static_cast<unsigned char>(info.xHotspot),
                                   static_cast<unsigned char>(info.yHotspot)};
  append_pixels(info.hbmMask, image);
  append_pixels(info.hbmColor, image);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return image;
}

std::string describe_pointer(HCURSOR cursor) {
  const std::vector<unsigned char> image = pointer_image(cursor);
  return format("%p (%s)", static_cast<void*>(cursor),
                image.empty() ? "picture unreadable" : format("picture of %zu bytes, hotspot %d,%d",
                                                              image.size(), image[0], image[1]).c_str());
}

HCURSOR arrow_over_label(HWND main) {
  // The pointer is read from the foreground window's input state.
  require(focus_window(main) != nullptr && GetForegroundWindow() == main,
          "the program's window is in the foreground");
  RECT label{};
  GetWindowRect(control(main, 12), &label);  // 标签6: a plain label
  require(move_cursor_to(centre_of(label)), "the cursor rests on 标签6");
  return settled_pointer(5000);
}

}  // namespace e2e
