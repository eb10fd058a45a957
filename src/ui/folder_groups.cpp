/*
 * Groups file paths by their folder and opens each folder in the shell with its files selected,
 * falling back to the bare folder when the selection fails for any reason other than a cancel.
 */
#include "ui/folder_groups.h"

#include "base/path_rules.h"

std::vector<FolderGroup> group_by_directory(const std::vector<std::wstring>& paths) {
  std::vector<FolderGroup> groups;
  for (const std::wstring& path : paths) {
    if (path.empty()) continue;
    const std::wstring directory = directory_part(path);
    FolderGroup* group = nullptr;
    // A linear search over the groups found so far keeps the folders in the order they first
    // appeared.
    for (FolderGroup& g : groups)
      if (g.directory == directory) group = &g;
    if (group == nullptr) group = &groups.emplace_back(FolderGroup{directory, {}});
    group->files.push_back(path);
  }
  return groups;
}

std::vector<std::wstring> album_track_paths(const AlbumRecord& album, const std::vector<FileNameRecord>& file_names) {
  std::vector<std::wstring> paths;
  for (const TrackRecord& track : album.tracks)
    if (track.file_name_index >= 0 && static_cast<std::size_t>(track.file_name_index) < file_names.size())
      paths.push_back(file_names[static_cast<std::size_t>(track.file_name_index)].path);
  return paths;
}

void open_folders(const std::vector<std::wstring>& paths, const FolderShell& shell) {
  for (const FolderGroup& group : group_by_directory(paths)) {
    const std::int32_t result = shell.show_selected(group);
    // Negative results are failures; the cancel code means the user closed the window, so nothing
    // more is opened.
    if (result < 0 && result != kShellAborted) shell.open_folder(group.directory);
  }
}
