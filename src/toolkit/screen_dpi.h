// The screen's DPI, read once per process, and the pixel and dialog-unit
// conversions built on it.
#pragma once
#include <windows.h>

#include "toolkit/dpi_math.h"

// GetDeviceCaps(LOGPIXELSX) of the screen, read once; 96 when unknown.
int screen_dpi();
// A size given at 96 DPI in screen pixels: px × DPI / 96.
inline int scale(int px96) { return scale_px(px96, screen_dpi()); }

// Base units of a dialog (from its font, as MapDialogRect uses them).
DialogBaseUnits dialog_base_units(HWND dialog);
// Base units a dialog would have with `font` (for windows that are not
// dialogs but lay out in dialog units).
DialogBaseUnits font_base_units(HFONT font);
inline int dlu_x(HWND dialog, int dlu) { return dlu_to_px_x(dlu, dialog_base_units(dialog)); }
inline int dlu_y(HWND dialog, int dlu) { return dlu_to_px_y(dlu, dialog_base_units(dialog)); }
