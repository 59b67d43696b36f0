// The main window as it stands right after start: its caption, frame,
// place on the screen, and every control's parent, stacking, place, size,
// text, visibility, enabled state and tab stop.
#include "framework.h"
#include "layout_table.h"
#include "process.h"
#include "windows_util.h"

#include <commctrl.h>

#include <algorithm>

namespace e2e {
namespace {

const int kScreenWidth = 1024, kScreenHeight = 768;
const int kOuterWidth = 269, kOuterHeight = 278;

std::string name_of(const ExpectedControl& c) { return utf8(c.name) + format(" (id %d)", c.id); }

void check_main_window(HWND main) {
  check_equal(caption_of(main), kMainCaption, "main window caption (title bar)");
  require(GetSystemMetrics(SM_CXSCREEN) == kScreenWidth &&
              GetSystemMetrics(SM_CYSCREEN) == kScreenHeight,
          format("the screen is %dx%d (saw %dx%d)", kScreenWidth, kScreenHeight,
                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
  RECT r{};
  GetWindowRect(main, &r);
  check_equal(r.right - r.left, kOuterWidth, "outer width");
  check_equal(r.bottom - r.top, kOuterHeight, "outer height");
  check_equal(r.left, (kScreenWidth - kOuterWidth) / 2, "left (centred)");
  check_equal(r.top, (kScreenHeight - kOuterHeight) / 2, "top (centred)");

  const LONG style = GetWindowLongW(main, GWL_STYLE);
  const LONG ex_style = GetWindowLongW(main, GWL_EXSTYLE);
  struct Flag {
    const char* name;
    LONG value;
    bool ex;
    bool expected;
  };
  const Flag flags[] = {
      {"WS_CAPTION", WS_CAPTION, false, true},         {"WS_SYSMENU", WS_SYSMENU, false, true},
      {"WS_MINIMIZEBOX", WS_MINIMIZEBOX, false, true}, {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX, false, false},
      {"WS_THICKFRAME", WS_THICKFRAME, false, false},  {"WS_CHILD", WS_CHILD, false, false},
      {"WS_EX_TOPMOST", WS_EX_TOPMOST, true, false},   {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW, true, false},
  };
  std::string wrong, seen;
  for (const Flag& f : flags) {
    const bool has = ((f.ex ? ex_style : style) & f.value) == f.value;
    seen += format(" %s%s", has ? "+" : "-", f.name);
    if (has != f.expected) wrong += format(" %s %s", f.expected ? "lacks" : "has", f.name);
  }
  check(wrong.empty(), "main window styles:" + (wrong.empty() ? seen : wrong));
  check(GetWindow(main, GW_OWNER) == nullptr, "main window has no owner (gets a task-bar button)");
  check(IsWindowVisible(main) != FALSE, "main window is visible");
}

// Stacking: the children of each parent, front to back.
void check_stacking(HWND main, const std::map<int, HWND>& by_id) {
  const int parents[] = {0, 2, 8};
  for (int parent : parents) {
    std::vector<int> expected;
    for (const ExpectedControl& c : kControls)
      if (c.parent == parent) expected.push_back(c.id);
    auto found = by_id.find(parent);
    HWND parent_window = parent == 0 ? main : (found == by_id.end() ? nullptr : found->second);
    if (parent_window == nullptr) continue;
    std::vector<int> seen;
    for (HWND w = GetWindow(parent_window, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
      seen.push_back(GetDlgCtrlID(w));
    auto list = [](const std::vector<int>& ids) {
      std::string s;
      for (int id : ids) s += format(" %d", id);
      return s;
    };
    check(seen == expected, format("children of %d front to back:%s (expected%s)", parent,
                                   list(seen).c_str(), list(expected).c_str()));
  }
}

// One line per control: what it is, or every way in which it is not, what
// it should be.
void check_control(HWND main, HWND window, const ExpectedControl& c, HWND expected_parent) {
  std::vector<std::string> wrong;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) wrong.push_back(what);
  };
  expect(GetParent(window) == expected_parent, format("parent is not control %d", c.parent));
  const RECT r = rect_in_client(main, window);
  const RECT place{c.x, c.y, c.x + c.w, c.y + c.h};
  expect(EqualRect(&r, &place) != FALSE,
         format("place %s, expected %s", describe(r).c_str(), describe(place).c_str()));
  expect((IsWindowVisible(window) != FALSE) == c.visible, c.visible ? "hidden" : "visible");
  expect((IsWindowEnabled(window) != FALSE) == c.enabled, c.enabled ? "disabled" : "enabled");
  const bool tab_stop = (GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) != 0;
  expect(tab_stop == c.tab_stop, c.tab_stop ? "no tab stop" : "has a tab stop");
  const std::wstring text = c.text_check == TextCheck::none ? L"" : text_of(window);
  if (c.text_check == TextCheck::exact)
    expect(text == c.text, "text " + quoted(text) + ", expected " + quoted(c.text));
  if (c.text_check == TextCheck::non_empty) expect(!text.empty(), "empty text");

  if (wrong.empty()) {
    std::string seen = format("%s: in %d at %s, %s, %s%s", name_of(c).c_str(), c.parent,
                              describe(r).c_str(), c.visible ? "visible" : "hidden",
                              c.enabled ? "enabled" : "disabled", c.tab_stop ? ", tab stop" : "");
    if (c.text_check != TextCheck::none) seen += ", text " + quoted(text);
    check(true, seen);
  } else {
    std::string all;
    for (const std::string& w : wrong) all += (all.empty() ? "" : "; ") + w;
    check(false, name_of(c) + ": " + all);
  }
}

void check_check_box_and_slider(const std::map<int, HWND>& by_id) {
  auto at = [&](int id) {
    auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second;
  };
  if (HWND box = at(17)) check_equal(send(box, BM_GETCHECK), BST_UNCHECKED, "选择框1 BM_GETCHECK");
  if (HWND slider = at(19)) {
    struct Query {
      const char* what;
      UINT message;
      long long expected;
    };
    const Query queries[] = {
        {"滑块条1 position", TBM_GETPOS, 1},       {"滑块条1 minimum", TBM_GETRANGEMIN, 1},
        {"滑块条1 maximum", TBM_GETRANGEMAX, 30000}, {"滑块条1 line step", TBM_GETLINESIZE, 1},
        {"滑块条1 page step", TBM_GETPAGESIZE, 5},
    };
    for (const Query& q : queries) check_equal(send(slider, q.message), q.expected, q.what);
    check((GetWindowLongW(slider, GWL_STYLE) & TBS_VERT) == 0, "滑块条1 is horizontal");
  }
}

void layout_case(const CaseContext& context) {
  Started program = start_program(context.program);
  HWND main = program.main;
  // Let the first paint finish before looking (and before a screenshot).
  pump_for(500);

  check_main_window(main);

  // Every descendant, by id: each expected control exactly once, nothing
  // else, and no timer.
  std::map<int, HWND> by_id;
  std::string timers_found;
  for (const auto& [id, windows] : descendants_by_id(main)) {
    const bool expected = std::any_of(std::begin(kControls), std::end(kControls),
                                      [id = id](const ExpectedControl& c) { return c.id == id; });
    const bool timer = std::find(std::begin(kTimerIds), std::end(kTimerIds), id) != std::end(kTimerIds);
    if (timer) {
      timers_found += format(" %d (class %s)", id, utf8(class_of(windows[0])).c_str());
    } else if (!expected) {
      check(false, format("unexpected descendant: control id %d, class %s, %zu window(s)", id,
                          utf8(class_of(windows[0])).c_str(), windows.size()));
    } else if (windows.size() != 1) {
      check(false, format("control id %d is held by %zu windows", id, windows.size()));
    } else {
      by_id[id] = windows[0];
    }
  }
  check(timers_found.empty(), "no timer (ids 15, 16, 20) among the main window's descendants" +
                                  (timers_found.empty() ? "" : "; found:" + timers_found));

  for (const ExpectedControl& c : kControls) {
    auto found = by_id.find(c.id);
    if (found == by_id.end()) {
      check(false, name_of(c) + " is missing");
      continue;
    }
    HWND parent = c.parent == 0 ? main : (by_id.count(c.parent) ? by_id[c.parent] : nullptr);
    check_control(main, found->second, c, parent);
  }
  check_stacking(main, by_id);
  check_check_box_and_slider(by_id);

  RECT outer{};
  GetWindowRect(main, &outer);
  request_screenshot("window", outer);
  check(program.process.running(), "the program is still running after being looked at");

  // Close the window; the close cases check how it ends.
  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD code = 0;
  if (!program.process.wait_exit(15000, &code)) say("  (the program did not end after WM_CLOSE)");
}

const CaseRegistration layout_registration{
    "layout", "window caption, frame, place and every control as loaded", &layout_case};

}  // namespace
}  // namespace e2e
