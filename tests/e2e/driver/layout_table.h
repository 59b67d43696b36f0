// The main window's controls as loaded at 96 DPI: parent, place and size
// in the main window's client area, visibility, state, tab stop and text.
// The layout case checks them as they are; the DPI cases scale them.
#pragma once

namespace e2e {

enum class TextCheck { exact, non_empty, none };

struct ExpectedControl {
  int id;               // dialog control id = place in the stacking order
  const wchar_t* name;
  int parent;           // control id of the parent; 0 is the main window
  int x, y, w, h;       // in the main window's client area
  bool visible;
  bool enabled;
  bool tab_stop;
  TextCheck text_check;
  const wchar_t* text;
};

// Front to back within each parent. Texts are those seen once the window
// has been created: the speed label has been rewritten and the picker
// disabled by then.
inline const ExpectedControl kControls[] = {
    {1, L"图片框_捕获鼠标", 0, 4, 3, 40, 37, true, false, false, TextCheck::none, L""},
    {2, L"分组框_窗口信息", 0, -4, -10, 476, 354, true, true, false, TextCheck::exact, L""},
    {3, L"标签15", 2, 224, 37, 32, 16, true, true, false, TextCheck::exact, L"100"},
    {4, L"标签14", 2, 191, 37, 24, 16, true, true, false, TextCheck::exact, L"100"},
    {5, L"标签13", 2, 160, 37, 24, 16, true, true, false, TextCheck::exact, L"坐标"},
    // The link is a tab stop: keyboard users reach it and open it with Enter.
    {6, L"超级链接框1", 2, 100, 223, 88, 19, true, true, true, TextCheck::non_empty, L""},
    {7, L"标签10", 2, 32, 224, 72, 16, true, true, false, TextCheck::non_empty, L""},
    {8, L"分组框1", 2, 8, 144, 248, 80, true, true, false, TextCheck::exact, L"简介"},
    {9, L"标签9", 8, 24, 177, 224, 39, true, true, false, TextCheck::exact,
     L"开启后台功能后，将十字架拖到需要点击的位置，按F10，然后就可以去做其他的事情了。"},
    {10, L"标签8", 8, 24, 154, 80, 24, true, true, false, TextCheck::exact, L"1秒=1000毫秒"},
    {11, L"标签7", 2, 56, 120, 112, 24, true, true, false, TextCheck::exact, L""},
    {12, L"标签6", 2, 16, 120, 48, 24, true, true, false, TextCheck::exact, L"状态："},
    {13, L"标签4", 2, 48, 32, 120, 24, true, true, false, TextCheck::exact, L"F10开始  F11关闭"},
    {14, L"标签3", 2, 56, 8, 184, 24, true, true, false, TextCheck::exact,
     L"←----勾选开启后台后将这个十字架拖到你要点击的位置即可"},
    {17, L"选择框1", 2, 176, 88, 72, 32, true, true, true, TextCheck::exact, L"开启后台"},
    {18, L"标签2", 2, 8, 88, 200, 32, true, true, false, TextCheck::exact, L"当前速度：1毫秒/次"},
    {19, L"滑块条1", 2, 21, 61, 216, 24, true, true, true, TextCheck::none, L""},
    {21, L"编辑框_X", 2, 80, 208, 24, 32, false, true, true, TextCheck::exact, L""},
    {22, L"编辑框_Y", 2, 74, 175, 14, 24, false, true, true, TextCheck::exact, L""},
    {23, L"编辑框_窗口句柄", 2, 154, 243, 130, 24, false, true, true, TextCheck::exact, L""},
    {24, L"标签5", 2, 96, 244, 52, 24, true, true, false, TextCheck::exact, L"窗口句柄"},
    {25, L"编辑框_窗口标题", 2, 154, 270, 130, 24, true, true, true, TextCheck::exact, L""},
    {26, L"标签1", 2, 96, 270, 52, 24, true, true, false, TextCheck::exact, L"窗口标题"},
};

// The timers have ids in the stacking order but are no windows among the
// controls.
inline const int kTimerIds[] = {15, 16, 20};

}  // namespace e2e
