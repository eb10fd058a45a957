// The main window's title bar: where its five buttons sit, whether the
// title fits, and what a press, a drag and a double-click in the title
// area do. Sizes are pixels at the screen's DPI unless a name says 96.
#pragma once
#include "ui/pixel_geometry.h"

// The title-bar buttons, left to right.
enum class TitleButton { Help, Settings, Minimize, Maximize, Close };
inline constexpr int kTitleButtonCount = 5;
// Each button is this square at 96 DPI, one pixel below the window's top.
inline constexpr int kTitleButtonSize96 = 24;
inline constexpr int kTitleButtonTop96 = 1;

// The button's left edge: the client width less 1/12 inch less 130, 104,
// 78, 52 or 26 pixels at 96 DPI (help to close).
int title_button_left(TitleButton button, int client_width, int dpi);

// The title is drawn only while the window is wider than twice its
// text width × 30 / 18 (integer arithmetic), so a narrow window shows no
// title squeezed between the buttons.
bool title_fits(int window_width, int title_width);

// A press of a maximised window's title starts moving it only once the
// pointer has left a square of 1/12 inch around the press point.
bool drag_leaves_maximized(PxPoint press, PxPoint now, int dpi);

// The normal-state rectangle brought under the pointer when a drag pulls a
// maximised window out: same size, horizontally centred on the pointer,
// its top `below_top` pixels above it.
PxRect rect_under_pointer(const PxRect& normal, PxPoint pointer, int below_top);
