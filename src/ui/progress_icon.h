// The application icon of the progress dialogs: 32 pixels below 144 DPI
// (DPI x 100 < 14397), 48 from there on.
#pragma once

int progress_icon_size(int dpi);
