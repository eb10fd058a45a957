// The background of the tag-writing and the confirmation dialog: the
// dialog fill, softening towards the blend colour in its lower half, inside
// a 1-pixel border that follows the rounded region.
#pragma once
#include <windows.h>

void draw_blended_dialog_background(HDC dc, const RECT& client);
// The background's colour at row y of a client `height` pixels high, for
// controls that need one solid colour to stand on.
COLORREF blended_dialog_color_at(int y, int height);
