// The application icon and the status text of the progress dialogs: the
// icon is 32 pixels below 144 DPI (DPI x 100 < 14397) and 48 from there on,
// 8 dialog units from the left; the status text begins 14 dialog units
// right of it, is centred on it vertically and ends 7 dialog units before
// the client's right edge.
#pragma once
#include "toolkit/dpi_math.h"
#include "ui/pixel_geometry.h"

int progress_icon_size(int dpi);
// The icon's place, its top `top_dlu` dialog units down.
PxRect progress_icon_rect(int icon_size, int top_dlu, DialogBaseUnits base);
// The status text's box for a text `text_height` pixels high.
PxRect progress_text_rect(const PxRect& icon, int text_height, int client_width, DialogBaseUnits base);
