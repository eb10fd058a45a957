/*
 * Maps each theme colour and theme to one value of one of three kinds. It is a fixed colour,
 * either the same in both themes or picked per theme; a light colour passed through themed() for
 * the dark theme; or a flag asking for the platform's window-text colour. Only Text and
 * SelectionText in the light theme take that flag.
 */
#include "toolkit/theme_colors.h"

#include "toolkit/dark_color.h"

namespace {
// Puts v in all three channels; every caller passes 0 to 255, so the narrowing keeps the value.
constexpr Rgb grey(int v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)}; }
ThemeColorValue fixed(Rgb c) { return {false, c}; }
// A light colour that the dark theme converts.
ThemeColorValue converted(Rgb light, bool dark) { return {false, themed(light, dark)}; }
}  // namespace

ThemeColorValue theme_color(ThemeColor which, bool dark) {
  switch (which) {
    case ThemeColor::WindowBackground: return fixed(dark ? Rgb{26, 34, 41} : grey(255));
    case ThemeColor::TitleBar: return fixed(dark ? grey(9) : grey(246));
    case ThemeColor::Text:
    case ThemeColor::SelectionText:
      // In the light theme rgb stays {0, 0, 0}, and callers must read system_text instead of it.
      return dark ? fixed(grey(255)) : ThemeColorValue{true, {}};
    case ThemeColor::Placeholder: return fixed(grey(190));
    case ThemeColor::DeletedText: return fixed(grey(128));
    case ThemeColor::NoteText: return fixed(grey(140));
    case ThemeColor::ButtonBorder: return converted(grey(180), dark);
    case ThemeColor::ButtonFill: return converted(grey(240), dark);
    case ThemeColor::ButtonFillHover: return converted(grey(250), dark);
    case ThemeColor::ButtonFillPressed: return converted(grey(200), dark);
    case ThemeColor::DialogBorder: return fixed(dark ? grey(0) : grey(128));
    case ThemeColor::ProcessingFill: return converted(grey(237), dark);
    case ThemeColor::DialogFill: return converted(grey(245), dark);
    case ThemeColor::DialogBlend: return converted(grey(215), dark);
    case ThemeColor::SettingsBlend: return converted(grey(235), dark);
    case ThemeColor::Link: return fixed(dark ? Rgb{110, 170, 255} : Rgb{0, 90, 200});
    case ThemeColor::Selection: return fixed(dark ? Rgb{45, 70, 100} : Rgb{204, 228, 247});
    case ThemeColor::Disabled: return fixed(dark ? grey(110) : grey(160));
    case ThemeColor::ControlFill: return fixed(dark ? Rgb{32, 42, 51} : grey(255));
  }
  // Reached only for a value outside the enumeration, which then draws black.
  return fixed(grey(0));
}
