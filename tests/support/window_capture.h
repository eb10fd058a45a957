// Pictures of windows for tests and tools: a copy of the screen under a
// window (or any screen rectangle, which also catches menus, tooltips and
// message boxes above it) written as PNG through the imaging component.
//
// Screenshots of tests go to build/screenshots/ under names that carry the
// theme and the DPI: "<name>-light-96dpi.png", "<name>-dark-144dpi.png".
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Paints every pending window of this thread, then copies the screen
// rectangle of `window` into a PNG file. False (with the reason in
// `error`) when the copy or the encoding failed.
bool capture_window_png(HWND window, const std::wstring& path, std::wstring* error = nullptr);
bool capture_screen_png(RECT screen_rect, const std::wstring& path, std::wstring* error = nullptr);

// The pixels (0xRRGGBB as the DIB holds them, alpha cleared) of a
// rectangle of a window's client area as the screen shows it, row by row.
std::vector<std::uint32_t> window_pixels(HWND window, const RECT& client_rect);

// "<folder>\<name>-<light|dark>-<dpi>dpi.png" for the current toolkit
// theme and screen DPI; the folder is created when missing.
std::wstring themed_png_path(const std::wstring& folder, const std::wstring& name);
// The build's screenshot folder, build\screenshots\ of the source tree.
std::wstring screenshot_folder();
// capture_window_png into themed_png_path(screenshot_folder(), name).
bool save_screenshot(HWND window, const std::wstring& name);
