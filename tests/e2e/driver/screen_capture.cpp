#include "screen_capture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework.h"

namespace e2e {
namespace {

// A 32-bit top-down DIB section with its own memory DC.
class Bitmap {
 public:
  Bitmap(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Bitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t at(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFFu; }
  void fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

std::uint32_t as_pixel(COLORREF c) {  // a DIB pixel holds blue, green, red from the low byte
  return static_cast<std::uint32_t>(GetBValue(c)) | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
         static_cast<std::uint32_t>(GetRValue(c)) << 16;
}

bool within(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(d) > tolerance) return false;
  }
  return true;
}

// A copy of the screen's pixels at `left`, `top` (screen coordinates).
void copy_screen(const Bitmap& into, int left, int top, int width, int height) {
  HDC screen = GetDC(nullptr);
  BitBlt(into.dc(), 0, 0, width, height, screen, left, top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  GdiFlush();
}

// Ink: a pixel further than a faint edge from the background.
Ink measure_ink(const Bitmap& b, int columns, COLORREF background) {
  const std::uint32_t bg = as_pixel(background);
  Ink ink;
  ink.box = RECT{b.width(), b.height(), 0, 0};
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < columns && x < b.width(); ++x) {
      if (within(b.at(x, y), bg, 48)) continue;
      ++ink.pixels;
      ink.box.left = std::min<LONG>(ink.box.left, x);
      ink.box.top = std::min<LONG>(ink.box.top, y);
      ink.box.right = std::max<LONG>(ink.box.right, x + 1);
      ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
    }
  if (ink.pixels == 0) ink.box = RECT{0, 0, 0, 0};
  return ink;
}

}  // namespace

int pixels_near(const RECT& area, COLORREF colour, int tolerance) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return 0;
  Bitmap screen(w, h);
  copy_screen(screen, area.left, area.top, w, h);
  const std::uint32_t wanted = as_pixel(colour);
  int count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (within(screen.at(x, y), wanted, tolerance)) ++count;
  return count;
}

std::string describe(const Ink& ink) {
  return format("%d ink pixels in %ldx%ld at %ld,%ld", ink.pixels, ink.box.right - ink.box.left,
                ink.box.bottom - ink.box.top, ink.box.left, ink.box.top);
}

Ink ink_on_screen(const RECT& area, COLORREF background) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return {};
  Bitmap screen(w, h);
  copy_screen(screen, area.left, area.top, w, h);
  return measure_ink(screen, w, background);
}

namespace {

// The drawing made in a bitmap of its box's size.
void draw(const TextDrawing& d, Bitmap& into) {
  into.fill(d.background);
  HFONT made = CreateFontIndirectW(&d.font);
  HGDIOBJ old = SelectObject(into.dc(), made);
  SetTextColor(into.dc(), d.colour);
  SetBkMode(into.dc(), TRANSPARENT);
  RECT box{0, 0, d.width, d.height};
  DrawTextW(into.dc(), d.text.c_str(), static_cast<int>(d.text.size()), &box, d.format);
  SelectObject(into.dc(), old);
  DeleteObject(made);
  GdiFlush();
}

}  // namespace

Ink ink_of_text(const TextDrawing& drawing, int measured_width) {
  Bitmap drawn(drawing.width, drawing.height);
  draw(drawing, drawn);
  return measure_ink(drawn, measured_width, drawing.background);
}

int ink_pixels_alike(const RECT& area, const TextDrawing& drawing) {
  const int w = std::min<int>(area.right - area.left, drawing.width);
  const int h = std::min<int>(area.bottom - area.top, drawing.height);
  if (w <= 0 || h <= 0) return 0;
  Bitmap drawn(drawing.width, drawing.height), screen(w, h);
  draw(drawing, drawn);
  copy_screen(screen, area.left, area.top, w, h);
  const std::uint32_t bg = as_pixel(drawing.background);
  int alike = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!within(drawn.at(x, y), bg, 48) && within(drawn.at(x, y), screen.at(x, y), 24)) ++alike;
  return alike;
}

int non_white_pixels(const RECT& area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return 0;
  Bitmap screen(w, h);
  copy_screen(screen, area.left, area.top, w, h);
  int count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (screen.at(x, y) != 0xFFFFFFu) ++count;
  return count;
}

std::vector<std::uint32_t> screen_pixels(const RECT& area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return {};
  Bitmap screen(w, h);
  copy_screen(screen, area.left, area.top, w, h);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(screen.at(x, y));
  return pixels;
}

StandardIcon identify_standard_icon(const RECT& area) {
  const int slack = 2;
  const int icon_w = GetSystemMetrics(SM_CXICON), icon_h = GetSystemMetrics(SM_CYICON);
  const int w = icon_w + 2 * slack, h = icon_h + 2 * slack;
  Bitmap screen(w, h);
  copy_screen(screen, area.left - slack, area.top - slack, w, h);

  const StandardIcon candidates[] = {
      {IDI_HAND, "the error icon (IDI_HAND)", 0},
      {IDI_EXCLAMATION, "the warning icon (IDI_EXCLAMATION)", 0},
      {IDI_ASTERISK, "the information icon (IDI_ASTERISK)", 0},
      {IDI_QUESTION, "the question icon (IDI_QUESTION)", 0},
  };
  StandardIcon best{nullptr, "no standard icon", 0};
  for (StandardIcon candidate : candidates) {
    HICON icon = LoadIconW(nullptr, candidate.id);
    if (icon == nullptr) continue;
    // Pixels that come out the same over black and over white are opaque.
    Bitmap on_black(icon_w, icon_h), on_white(icon_w, icon_h);
    on_black.fill(RGB(0, 0, 0));
    on_white.fill(RGB(255, 255, 255));
    DrawIconEx(on_black.dc(), 0, 0, icon, icon_w, icon_h, 0, nullptr, DI_NORMAL);
    DrawIconEx(on_white.dc(), 0, 0, icon, icon_w, icon_h, 0, nullptr, DI_NORMAL);
    for (int dy = 0; dy <= 2 * slack; ++dy) {
      for (int dx = 0; dx <= 2 * slack; ++dx) {
        int opaque = 0, matching = 0;
        for (int y = 0; y < icon_h; ++y) {
          for (int x = 0; x < icon_w; ++x) {
            const std::uint32_t c = on_black.at(x, y);
            if (c != on_white.at(x, y)) continue;
            ++opaque;
            if (within(c, screen.at(x + dx, y + dy), 24)) ++matching;
          }
        }
        const double match = opaque ? static_cast<double>(matching) / opaque : 0;
        if (match > candidate.match) candidate.match = match;
      }
    }
    if (candidate.match > best.match) best = candidate;
  }
  // Below this, the box shows something else than a standard icon.
  if (best.match < 0.9) best.id = nullptr;
  return best;
}

}  // namespace e2e
