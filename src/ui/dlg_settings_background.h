// The settings dialog's own background, painted once when the dialog opens:
// the window colour with a soft blend towards the dialog's blend colour over
// the top and bottom thirds, the title centred at the top, the section
// headings and the 1-pixel border along the rounded region.
#pragma once
#include <windows.h>

#include <span>

#include "toolkit/gdi_objects.h"

struct SettingsHeading {
  const wchar_t* text;
  POINT at;  // top left, client pixels
};

XBackBuffer paint_settings_background(HDC reference, SIZE size, HFONT heading_font,
                                      std::span<const SettingsHeading> headings);
