// Every icon group of the program with each size the windows load it at
// (at 96 DPI), as the main window, the album list, the settings and the
// dialogs ask for them.
#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <type_traits>

#include "resources/resource_ids.h"

struct IconLoad {
  int id;
  const wchar_t* name;
  int width;
  int height;
  // False for a size the code asks for as it stands, whatever the DPI.
  bool scaled = true;
};

inline constexpr int kDpis[] = {96, 120, 144, 192};

// A 96-DPI pixel size on a screen of `dpi`, as the windows scale it.
constexpr int scaled_size(int px96, int dpi) { return px96 * dpi / 96; }

inline constexpr std::array kIconLoads{
    IconLoad{IDI_APP, L"app (small)", 16, 16},
    IconLoad{IDI_APP, L"app", 32, 32},
    IconLoad{IDI_APP, L"app (progress)", 48, 48, false},
    IconLoad{IDI_APP, L"app (window)", 256, 256, false},
    IconLoad{IDI_TITLE_HELP, L"help", 24, 24},
    IconLoad{IDI_TITLE_SETTINGS_DARK, L"settings dark", 24, 24},
    IconLoad{IDI_TITLE_SETTINGS_LIGHT, L"settings light", 24, 24},
    IconLoad{IDI_TITLE_MINIMIZE_DARK, L"minimise dark", 24, 24},
    IconLoad{IDI_TITLE_MINIMIZE_LIGHT, L"minimise light", 24, 24},
    IconLoad{IDI_TITLE_MAXIMIZE_DARK, L"maximise dark", 24, 24},
    IconLoad{IDI_TITLE_MAXIMIZE_LIGHT, L"maximise light", 24, 24},
    IconLoad{IDI_TITLE_CLOSE_DARK, L"close dark", 24, 24},
    IconLoad{IDI_TITLE_CLOSE_LIGHT, L"close light", 24, 24},
    IconLoad{IDI_SHOW, L"show", 20, 20},
    IconLoad{IDI_SHOW_PRESSED, L"show pressed", 20, 20},
    IconLoad{IDI_SHOW_DARK, L"show dark", 20, 20},
    IconLoad{IDI_SHOW_DARK_PRESSED, L"show dark pressed", 20, 20},
    IconLoad{IDI_MARK_ACCURATE, L"accurate", 20, 20},
    IconLoad{IDI_MARK_ERRORS, L"errors", 20, 20},
    IconLoad{IDI_MARK_UNVERIFIABLE, L"unverifiable", 20, 20},
    IconLoad{IDI_DETAILS, L"details", 10, 19},
    IconLoad{IDI_DETAILS_HOVERED, L"details hovered", 10, 19},
    IconLoad{IDI_DETAILS_PRESSED, L"details pressed", 10, 19},
    IconLoad{IDI_DELETE_BUTTON, L"delete", 62, 20},
    IconLoad{IDI_DELETE_BUTTON, L"delete (wide)", 100, 20},
    IconLoad{IDI_DELETE_BUTTON_PRESSED, L"delete pressed", 62, 20},
    IconLoad{IDI_DELETE_BUTTON_PRESSED, L"delete pressed (wide)", 100, 20},
    IconLoad{IDI_CHECK_LIGHT_OFF, L"check light off", 16, 16},
    IconLoad{IDI_CHECK_LIGHT_ON, L"check light on", 16, 16},
    IconLoad{IDI_CHECK_LIGHT_OFF_HOVERED, L"check light off hovered", 16, 16},
    IconLoad{IDI_CHECK_LIGHT_ON_HOVERED, L"check light on hovered", 16, 16},
    IconLoad{IDI_CHECK_DARK_OFF, L"check dark off", 16, 16},
    IconLoad{IDI_CHECK_DARK_ON, L"check dark on", 16, 16},
    IconLoad{IDI_CHECK_DARK_OFF_HOVERED, L"check dark off hovered", 16, 16},
    IconLoad{IDI_CHECK_DARK_ON_HOVERED, L"check dark on hovered", 16, 16},
    IconLoad{IDI_CONFIRM_DELETE, L"confirm delete", 85, 85},
};

struct IconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// The group loaded from this program at exactly cx x cy, as the windows
// load it; none when it is missing.
inline OwnedIcon load_icon(int group, int cx, int cy) {
  return OwnedIcon(static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(group), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR)));
}
