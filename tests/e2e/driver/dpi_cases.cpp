// The window at the screen's DPI (an environment started with --dpi N, or
// the shared one at 96): the client area and every control scaled from the
// 96-DPI layout (each place relative to its parent, rounded like MulDiv),
// the outer size from the scaled client area and the frame of that DPI,
// fonts and drawn text larger in proportion, short captions whole; and a
// WM_DPICHANGED, as the system sends it when the window moves to a monitor
// of another DPI, laying it out again without losing any state.
// Wine reports the prefix's DPI to every window and treats every process as
// per-monitor aware, so what is checked here is what the program does with
// the DPI; Wine never moves a window between monitors of different DPIs,
// so the driver sends WM_DPICHANGED itself.
#include "framework.h"
#include "layout_table.h"
#include "process.h"
#include "screen_capture.h"
#include "windows_util.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace e2e {
namespace {

const int kLayoutOuterWidth = 269, kLayoutOuterHeight = 278;  // at 96 DPI

int scaled(int value, int dpi) { return MulDiv(value, dpi, 96); }

const ExpectedControl* expected(int id) {
  for (const ExpectedControl& c : kControls)
    if (c.id == id) return &c;
  return nullptr;
}

// Where a control belongs at `dpi` in the main window's client area: its
// place relative to its parent scaled, plus its parent's place at `dpi`.
RECT place_at(const ExpectedControl& c, int dpi) {
  int parent_x = 0, parent_y = 0, scaled_parent_x = 0, scaled_parent_y = 0;
  if (const ExpectedControl* p = expected(c.parent)) {
    const RECT pr = place_at(*p, dpi);
    parent_x = p->x;
    parent_y = p->y;
    scaled_parent_x = pr.left;
    scaled_parent_y = pr.top;
  }
  const int x = scaled_parent_x + scaled(c.x - parent_x, dpi);
  const int y = scaled_parent_y + scaled(c.y - parent_y, dpi);
  return RECT{x, y, x + scaled(c.w, dpi), y + scaled(c.h, dpi)};
}

SIZE frame_at(HWND main, int dpi) {
  RECT r{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongW(main, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(main, GWL_EXSTYLE)),
                           static_cast<UINT>(dpi));
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// The client area's size at `dpi`: the layout's 96-DPI client area scaled.
SIZE client_at(HWND main, int dpi) {
  const SIZE frame96 = frame_at(main, 96);
  return SIZE{scaled(kLayoutOuterWidth - frame96.cx, dpi),
              scaled(kLayoutOuterHeight - frame96.cy, dpi)};
}

SIZE outer_at(HWND main, int dpi) {
  const SIZE client = client_at(main, dpi);
  const SIZE frame = frame_at(main, dpi);
  return SIZE{client.cx + frame.cx, client.cy + frame.cy};
}

bool within_one(const RECT& a, const RECT& b) {
  return std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 &&
         std::abs(a.right - b.right) <= 1 && std::abs(a.bottom - b.bottom) <= 1;
}

std::map<int, HWND> controls_by_id(HWND main) {
  std::map<int, HWND> by_id;
  for (const auto& [id, windows] : descendants_by_id(main))
    if (windows.size() == 1) by_id[id] = windows[0];
  return by_id;
}

void check_places(HWND main, int dpi) {
  const std::map<int, HWND> by_id = controls_by_id(main);
  for (const ExpectedControl& c : kControls) {
    auto found = by_id.find(c.id);
    if (found == by_id.end()) {
      check(false, utf8(c.name) + " is missing");
      continue;
    }
    const RECT seen = rect_in_client(main, found->second);
    const RECT want = place_at(c, dpi);
    check(within_one(seen, want), format("%s at %d DPI: %s (scaled from the layout: %s)",
                                         utf8(c.name).c_str(), dpi, describe(seen).c_str(),
                                         describe(want).c_str()));
  }
}

// The program's default font at `dpi`: the system's GUI font (made for the
// screen's DPI) at that DPI. GDI handles are the process's own under Wine,
// so the driver makes its equal rather than asking for the program's.
LOGFONTW gui_font_at(int dpi, int screen) {
  LOGFONTW lf{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  lf.lfHeight = MulDiv(lf.lfHeight, dpi, screen);
  return lf;
}

// The text's own width and height in a font.
SIZE text_extent(const LOGFONTW& lf, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return size;
}

// Short captions fit their controls whole on one line (the check box's
// text beside its box).
void check_captions_whole(HWND main, int dpi, int screen) {
  const LOGFONTW font = gui_font_at(dpi, screen);
  struct Caption {
    int id;
    const wchar_t* name;
    int beside;  // room taken by a check box's box and gap at 96 DPI
  };
  // "状态：", "坐标", "1秒=1000毫秒" and "开启后台" (or "关闭后台").
  const Caption captions[] = {{12, L"标签6", 0}, {5, L"标签13", 0}, {10, L"标签8", 0}, {17, L"选择框1", 17}};
  for (const Caption& c : captions) {
    HWND window = control(main, c.id);
    const std::wstring caption = text_of(window);
    RECT client{};
    GetClientRect(window, &client);
    const SIZE text = text_extent(font, caption);
    const int room = client.right - scaled(c.beside, dpi);
    check(text.cx <= room && text.cy <= client.bottom,
          format("%s %s whole at %d DPI: text %ldx%ld in %dx%ld", utf8(c.name).c_str(),
                 quoted(caption).c_str(), dpi, text.cx,
                 text.cy, room, client.bottom));
  }
}

// The rows and columns of a control's client area on the screen that hold
// ink: pixels unlike the area's top-left pixel (the background).
RECT ink_of(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const std::vector<std::uint32_t> pixels = screen_pixels(r);
  RECT ink{w, h, 0, 0};
  if (pixels.empty()) return ink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels[static_cast<std::size_t>(y * w + x)] != pixels[0]) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  return ink;
}

// Drawn text and pictures grow with the DPI: the ink of a label in the
// default font, of one in 宋体 and of the crosshair in the picker against
// their extent at 96 DPI (measured there), within the hinting's rounding.
void check_drawn_text(HWND main, int dpi) {
  struct Drawn {
    int id;
    const char* what;
    int width96, height96;  // ink at 96 DPI
  };
  const Drawn drawn[] = {{12, "状态： (default font)", 29, 11},
                         {13, "F10开始  F11关闭 (宋体)", 119, 13},
                         {1, "the picker's crosshair", 27, 27}};
  for (const Drawn& d : drawn) {
    const RECT ink = ink_of(control(main, d.id));
    const int width = ink.right - ink.left, height = ink.bottom - ink.top;
    const double want_w = d.width96 * dpi / 96.0, want_h = d.height96 * dpi / 96.0;
    check(width >= want_w * 0.85 && width <= want_w * 1.15 + 1 && height >= want_h * 0.85 &&
              height <= want_h * 1.15 + 1,
          format("%s drawn %dx%d px at %d DPI (%dx%d at 96, so about %.0fx%.0f)", d.what, width,
                 height, dpi, d.width96, d.height96, want_w, want_h));
  }
}

// The picker's line border: a black frame around its client area, one pixel
// wide at 96 DPI and scaled with the window above it.
void check_picker_border(HWND main, int dpi) {
  HWND picker = control(main, 1);
  RECT outer{}, inner{};
  GetWindowRect(picker, &outer);
  GetClientRect(picker, &inner);
  MapWindowPoints(picker, nullptr, reinterpret_cast<POINT*>(&inner), 2);
  const int want = scaled(1, dpi);
  check(inner.left - outer.left == want && inner.top - outer.top == want &&
            outer.right - inner.right == want && outer.bottom - inner.bottom == want,
        format("the picker's border is %d px wide at %d DPI (window %s, client area %s)", want,
               dpi, describe(outer).c_str(), describe(inner).c_str()));
  const std::vector<std::uint32_t> pixels = screen_pixels(outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  int frame = 0, not_black = 0;
  std::uint32_t seen = 0;
  for (int y = 0; y < h && !pixels.empty(); ++y)
    for (int x = 0; x < w; ++x) {
      const POINT p{outer.left + x, outer.top + y};
      if (PtInRect(&inner, p)) continue;
      ++frame;
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * w + x)];
      if (pixel != 0) {
        ++not_black;
        seen = pixel;
      }
    }
  check(frame > 0 && not_black == 0,
        format("the picker's border is black at %d DPI: %d of its %d pixels are not (one is "
               "%06X)", dpi, not_black, frame, static_cast<unsigned>(seen)));
}

void check_window(HWND main, int dpi) {
  RECT outer{}, client{};
  GetWindowRect(main, &outer);
  GetClientRect(main, &client);
  const SIZE want_client = client_at(main, dpi);
  const SIZE want_outer = outer_at(main, dpi);
  check_equal(client.right, want_client.cx, format("client width at %d DPI", dpi));
  check_equal(client.bottom, want_client.cy, format("client height at %d DPI", dpi));
  check_equal(outer.right - outer.left, want_outer.cx, format("outer width at %d DPI", dpi));
  check_equal(outer.bottom - outer.top, want_outer.cy, format("outer height at %d DPI", dpi));
}

int screen_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

void layout_at_dpi_case(const CaseContext& context) {
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const int dpi = screen_dpi();
  Started program = start_program(context.program);
  HWND main = program.main;
  pump_for(500);
  require(static_cast<int>(GetDpiForWindow(main)) == dpi,
          format("the program's window runs at the screen's %d DPI (GetDpiForWindow: %u)", dpi,
                 GetDpiForWindow(main)));
  check_window(main, dpi);
  RECT outer{};
  GetWindowRect(main, &outer);
  check_equal(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2,
              "left (centred)");
  check_equal(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2,
              "top (centred)");
  check_places(main, dpi);
  check_captions_whole(main, dpi, dpi);
  check_drawn_text(main, dpi);
  check_picker_border(main, dpi);
  request_screenshot(format("window-%ddpi", dpi).c_str(), outer);
  PostMessageW(main, WM_CLOSE, 0, 0);
  program.process.wait_exit(15000, nullptr);
}

const CaseRegistration layout_at_dpi_registration{
    "layout-dpi", "the window, its controls, fonts and drawn text at the screen's DPI",
    &layout_at_dpi_case};

// State that a new layout must not touch.
struct State {
  std::map<int, std::wstring> texts;
  LRESULT checked = 0, slider = 0;
};

State state_of(HWND main) {
  State s;
  for (const auto& [id, window] : controls_by_id(main))
    if (class_of(window) != L"msctls_trackbar32") s.texts[id] = text_of(window);
  s.checked = send(control(main, 17), BM_GETCHECK);
  s.slider = send(control(main, 19), TBM_GETPOS);
  return s;
}

void dpi_changed_case(const CaseContext& context) {
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const int dpi = screen_dpi();
  const int new_dpi = dpi == 192 ? 120 : 192;
  Started program = start_program(context.program);
  HWND main = program.main;
  pump_for(300);

  // A state of the user's: background mode on (the 1 ms timer mirrors it
  // into the picker and the check box's caption), the slider moved, a
  // title in the target field.
  HWND box = control(main, 17), slider = control(main, 19), picker = control(main, 1);
  send(box, BM_CLICK);
  require(wait_until(3000, [&] { return IsWindowEnabled(picker) != FALSE; }),
          "ticking the check box enables the picker");
  focus_window(slider);
  for (int i = 0; i < 3; ++i) press_key(VK_RIGHT);
  require(wait_until(3000, [&] { return send(slider, TBM_GETPOS) == 4; }),
          "three presses of Right move the slider to 4");
  send(control(main, 25), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"记事本"));
  pump_for(300);
  const State before = state_of(main);
  say("  before: check %ld, slider %ld, speed %s", static_cast<long>(before.checked),
      static_cast<long>(before.slider), utf8(before.texts.at(18)).c_str());

  // Before a move to a monitor of another DPI the system asks the window
  // for its size there, and suggests a rectangle of that size. It sends
  // both messages from within the program's process, with the size and
  // the rectangle in its memory: the driver puts them there.
  HANDLE process = program.process.handle();
  const SIZE size = outer_at(main, new_dpi);
  SIZE proposed{size.cx * 2, size.cy * 2};  // the system's own guess, overruled
  void* remote_size = VirtualAllocEx(process, nullptr, sizeof proposed, MEM_COMMIT | MEM_RESERVE,
                                     PAGE_READWRITE);
  require(remote_size != nullptr &&
              WriteProcessMemory(process, remote_size, &proposed, sizeof proposed, nullptr) != FALSE,
          "the proposed size is written into the program's memory");
  const LRESULT handled = send(main, WM_GETDPISCALEDSIZE, new_dpi,
                               reinterpret_cast<LPARAM>(remote_size));
  ReadProcessMemory(process, remote_size, &proposed, sizeof proposed, nullptr);
  VirtualFreeEx(process, remote_size, 0, MEM_RELEASE);
  check(handled != 0 && proposed.cx == size.cx && proposed.cy == size.cy,
        format("WM_GETDPISCALEDSIZE for %d DPI answers %ldx%ld (the scaled client area in that "
               "DPI's frame: %ldx%ld)", new_dpi, proposed.cx, proposed.cy, size.cx, size.cy));

  RECT suggested{40, 30, 40 + size.cx, 30 + size.cy};
  void* remote = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
  require(remote != nullptr &&
              WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr) != FALSE,
          "the suggested rectangle is written into the program's memory");
  send(main, WM_DPICHANGED, MAKEWPARAM(new_dpi, new_dpi), reinterpret_cast<LPARAM>(remote));
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  pump_for(500);

  RECT now{};
  GetWindowRect(main, &now);
  check(EqualRect(&now, &suggested) != FALSE,
        format("the window takes the suggested rectangle %s (is at %s)",
               describe(suggested).c_str(), describe(now).c_str()));
  check_places(main, new_dpi);
  check_captions_whole(main, new_dpi, dpi);
  check_drawn_text(main, new_dpi);
  check_picker_border(main, new_dpi);

  const State after = state_of(main);
  check_equal(after.checked, before.checked, "check box state kept");
  check_equal(after.slider, before.slider, "slider position kept");
  for (const auto& [id, text] : before.texts) {
    auto found = after.texts.find(id);
    check(found != after.texts.end() && found->second == text,
          format("control %d keeps its text %s", id, quoted(text).c_str()));
  }
  request_screenshot(format("window-%d-to-%ddpi", dpi, new_dpi).c_str(), now);

  // The timers still run and the events still reach the program.
  send(box, BM_CLICK);
  check(wait_until(3000, [&] { return IsWindowEnabled(picker) == FALSE; }),
        "after the change, unticking the check box disables the picker (its timer runs)");
  focus_window(slider);
  press_key(VK_RIGHT);
  check(wait_until(3000, [&] { return text_of(control(main, 18)) != before.texts.at(18); }),
        "after the change, moving the slider rewrites the speed label");
  PostMessageW(main, WM_CLOSE, 0, 0);
  program.process.wait_exit(15000, nullptr);
}

const CaseRegistration dpi_changed_registration{
    "dpi-changed", "WM_DPICHANGED: the suggested rectangle, a new layout, no state lost",
    &dpi_changed_case};

}  // namespace
}  // namespace e2e
