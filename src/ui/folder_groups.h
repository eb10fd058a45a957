// Opening the folders of files with the files selected: the paths grouped
// by their folder, one shell window per folder, and the plain folder when
// the selection cannot be shown.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/album_records.h"
#include "library/index_tables.h"

struct FolderGroup {
  std::wstring directory;           // with its trailing backslash
  std::vector<std::wstring> files;  // full paths, in the order given
};

// Groups by the exact folder text, folders in the order they first appear;
// empty paths are skipped.
std::vector<FolderGroup> group_by_directory(const std::vector<std::wstring>& paths);

// The paths of the album's tracks from the file-name table, in track order;
// tracks whose file index is out of range are skipped.
std::vector<std::wstring> album_track_paths(const AlbumRecord& album, const std::vector<FileNameRecord>& file_names);

// The shell's "operation cancelled" result: the user closed what opened.
inline constexpr std::int32_t kShellAborted = static_cast<std::int32_t>(0x80004004);

struct FolderShell {
  // Opens the folder with its files selected; the platform's result code.
  std::function<std::int32_t(const FolderGroup&)> show_selected;
  // Opens the folder alone.
  std::function<void(const std::wstring& directory)> open_folder;
};
// For each folder: the selection, or the folder alone when the selection
// failed for any reason but a cancel. Nothing for an empty list.
void open_folders(const std::vector<std::wstring>& paths, const FolderShell& shell);
