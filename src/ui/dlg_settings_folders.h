// How a watch folder is named in the settings dialog's library list.
#pragma once
#include <string>

inline constexpr wchar_t kMusicFolderCaption[] = L"Music";

// "Music" for the user's music folder (`music_folder` as the known-folder
// lookup gives it, with its trailing "\"), compared with only the ASCII
// letters folded; the path itself for every other folder.
std::wstring folder_caption(const std::wstring& folder, const std::wstring& music_folder);
