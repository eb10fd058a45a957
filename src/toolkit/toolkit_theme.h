// The toolkit's process-wide theme: one dark flag that every window reads
// when it builds its brushes and draws. Start-up switches it once, before
// any window exists.
#pragma once
#include <windows.h>

#include "toolkit/theme_colors.h"

bool toolkit_dark();
// Switches the process-wide theme when `dark` differs from the current one.
// On platforms with dark windows it also asks for dark menus and scroll
// bars; elsewhere only the toolkit's own drawing follows.
void switch_toolkit_theme(bool dark);

// A theme colour for the current theme as the platform's colour value.
COLORREF theme_colorref(ThemeColor which);
COLORREF to_colorref(Rgb c);

// Gives a window of the platform's common controls the current theme's look
// ("DarkMode_Explorer" and its kin in the dark theme, the default look in
// the light one). Under platforms without dark windows the names are still
// set; the control then keeps its light look, which stays readable.
// Progress bars have no dark look anywhere: XProgressBar paints them.
void apply_control_theme(HWND control);
// Marks a top-level window for dark title and frame where the platform has
// them; a no-op in the light theme.
void apply_window_theme(HWND window);
