// Small drawing helpers shared by the controls and the windows.
#pragma once
#include <windows.h>

#include <string>

#include "toolkit/gdi_objects.h"

void fill_rect(HDC dc, const RECT& r, COLORREF color);
// A 1-pixel frame inside `r`.
void frame_rect(HDC dc, const RECT& r, COLORREF color);
// A rounded rectangle with a 1-pixel border; `radius` in device pixels.
void round_rect(HDC dc, const RECT& r, int radius, COLORREF fill, COLORREF border);
// The 1-pixel border of a window whose region setRoundedRegion() made:
// it follows the region's rounded corners.
void rounded_window_frame(HDC dc, const RECT& client, COLORREF color);
// Text in `font` and `color` on a transparent background; DrawText flags.
void draw_text(HDC dc, const std::wstring& text, RECT r, HFONT font, COLORREF color, UINT flags);
SIZE text_size(HDC dc, const std::wstring& text, HFONT font);
// Mixes `a` and `b`: `weight` of 0 gives a, of `steps` gives b.
COLORREF mix(COLORREF a, COLORREF b, int weight, int steps);
// Draws an icon stretched to w x h at (x, y); a disabled icon is faded
// half-way into `background`.
void draw_icon(HDC dc, HICON icon, int x, int y, int w, int h, bool disabled = false,
               COLORREF background = 0);
// A vertical blend from `top` to `bottom` over `r`.
void vertical_blend(HDC dc, const RECT& r, COLORREF top, COLORREF bottom);

// An icon group of the program's resources at a size given at 96 DPI
// (scaled to the screen); empty when the group is missing.
XIcon load_icon(int id, int w96, int h96);
