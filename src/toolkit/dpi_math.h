// Pixel arithmetic of the user interface: sizes are given at 96 DPI and
// scaled by the screen's DPI / 96; dialog units follow the dialog font's
// base units (4 horizontal and 8 vertical units per base unit).
#pragma once

// px × dpi / 96 with integer division; a DPI below 1 counts as 96.
int scale_px(int px96, int dpi);

// The screen DPI as read: values below 1 mean "unknown", which is 96.
int usable_dpi(int dpi_read);

// Base units of a dialog font: average character width and height in pixels.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};
// Dialog units to pixels, rounded as the platform's dialog manager rounds.
int dlu_to_px_x(int dlu, DialogBaseUnits base);
int dlu_to_px_y(int dlu, DialogBaseUnits base);
// The average character width of a font from the width of the 52 letters
// A-Z a-z, rounded as the dialog manager does.
int average_char_width(int width_of_52_letters);
