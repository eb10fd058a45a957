/*
 * Holds the process-wide dark flag, turns theme colours into COLORREFs, and gives controls and
 * windows the platform's dark look. The dark-mode functions are fetched from uxtheme by ordinal,
 * and only when the platform facts report dark windows; otherwise every lookup yields null and the
 * calls are skipped. apply_control_theme and apply_window_theme do nothing while the flag is
 * light, so they only take effect after switch_toolkit_theme has set it dark.
 */
#include "toolkit/toolkit_theme.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <atomic>
#include <cwchar>

#include "shell/platform_theme.h"

namespace {
std::atomic<bool> g_dark{false};

// The dark-mode switches of uxtheme are exported by ordinal only, on the
// builds that have dark windows.
enum class AppMode { Default = 0, AllowDark = 1, ForceDark = 2, ForceLight = 3 };
using SetPreferredAppModeFn = AppMode(WINAPI*)(AppMode);
using AllowDarkModeForWindowFn = BOOL(WINAPI*)(HWND, BOOL);
using FlushMenuThemesFn = void(WINAPI*)();

FARPROC uxtheme_ordinal(WORD ordinal) {
  if (!platform_supports_dark_windows(read_theme_platform_facts())) return nullptr;
  HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
  // When the library is not loaded yet, it is loaded from the system directory only and stays
  // loaded.
  if (!uxtheme) uxtheme = LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return uxtheme ? GetProcAddress(uxtheme, MAKEINTRESOURCEA(ordinal)) : nullptr;
}

template <class Fn>
Fn uxtheme_function(WORD ordinal) {
  // The detour through void* converts the FARPROC to the requested function type; a failed lookup
  // gives a null function, which callers test.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(uxtheme_ordinal(ordinal)));
}
}  // namespace

bool toolkit_dark() { return g_dark.load(std::memory_order_relaxed); }

void switch_toolkit_theme(bool dark) {
  // exchange stores the new value and returns the old one, so an unchanged theme returns before
  // touching the platform.
  if (g_dark.exchange(dark) == dark) return;
  if (auto set_mode = uxtheme_function<SetPreferredAppModeFn>(135)) {
    set_mode(dark ? AppMode::ForceDark : AppMode::ForceLight);
    // The menu flush is asked for only when the mode function was found.
    if (auto flush = uxtheme_function<FlushMenuThemesFn>(136)) flush();
  }
}

COLORREF to_colorref(Rgb c) { return RGB(c.r, c.g, c.b); }

COLORREF theme_colorref(ThemeColor which) {
  const ThemeColorValue v = theme_color(which, toolkit_dark());
  // system_text is set only for the light theme's text colours, which then follow the platform's
  // window-text colour.
  return v.system_text ? GetSysColor(COLOR_WINDOWTEXT) : to_colorref(v.rgb);
}

void apply_control_theme(HWND control) {
  if (!control || !toolkit_dark()) return;
  if (auto allow = uxtheme_function<AllowDarkModeForWindowFn>(133)) allow(control, TRUE);
  wchar_t cls[32] = {};
  GetClassNameW(control, cls, 32);
  // Edit fields and drop lists have their dark look under the file dialog's
  // name; scroll bars, buttons and the rest under the explorer's.
  const bool field = _wcsicmp(cls, L"Edit") == 0 || _wcsicmp(cls, L"ComboBox") == 0;
  SetWindowTheme(control, field ? L"DarkMode_CFD" : L"DarkMode_Explorer", nullptr);
  // Sent so the control takes up the theme just set.
  SendMessageW(control, WM_THEMECHANGED, 0, 0);
}

void apply_window_theme(HWND window) {
  if (!window || !toolkit_dark()) return;
  if (auto allow = uxtheme_function<AllowDarkModeForWindowFn>(133)) allow(window, TRUE);
  SetWindowTheme(window, L"DarkMode_Explorer", nullptr);
}
