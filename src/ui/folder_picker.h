// The folder picker of the settings dialog: the platform's file-open dialog
// in folder mode. The dialog takes it as a function, so that tests can
// answer in its place.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

inline constexpr wchar_t kFolderPickerTitle[] = L"Auralith: Select Folder Containing Audio Library";

// The chosen folder's file-system path; nothing when the user cancelled or
// the picker could not be shown.
using FolderPicker = std::function<std::optional<std::wstring>(HWND owner)>;

// Shows the platform's picker owned by `owner`, limited to folders of the
// file system.
std::optional<std::wstring> pick_library_folder(HWND owner);
