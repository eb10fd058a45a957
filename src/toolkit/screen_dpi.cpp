/*
 * Reads the screen's DPI once per process and measures dialog base units, either from a dialog
 * through the platform or from a font by measuring the alphabet on a screen DC.
 */
#include "toolkit/screen_dpi.h"

#include <mutex>

#include "toolkit/gdi_objects.h"

int screen_dpi() {
  static std::once_flag once;
  static int dpi = 96;
  // call_once makes concurrent first callers wait for a single read; when no screen DC is
  // available the value stays 96.
  std::call_once(once, [] {
    XWindowDC screen(nullptr);
    if (screen) dpi = usable_dpi(GetDeviceCaps(screen.get(), LOGPIXELSX));
  });
  return dpi;
}

DialogBaseUnits dialog_base_units(HWND dialog) {
  // MapDialogRect knows the dialog's own font; 4 × 8 units are one base unit.
  RECT r{0, 0, 4, 8};
  if (!MapDialogRect(dialog, &r)) return {};
  return {r.right, r.bottom};
}

DialogBaseUnits font_base_units(HFONT font) {
  XWindowDC screen(nullptr);
  if (!screen) return {};
  XSelectObject select(screen.get(), font);
  TEXTMETRICW tm{};
  SIZE size{};
  static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // 52 is the length of kLetters without its terminator; the total width of all letters goes to
  // average_char_width.
  if (!GetTextMetricsW(screen.get(), &tm) || !GetTextExtentPoint32W(screen.get(), kLetters, 52, &size)) return {};
  return {average_char_width(size.cx), tm.tmHeight};
}
