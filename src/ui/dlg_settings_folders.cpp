/*
 * Chooses a watch folder's caption with the ASCII-only case-insensitive comparison.
 */
#include "ui/dlg_settings_folders.h"

#include "base/text_convert.h"

std::wstring folder_caption(const std::wstring& folder, const std::wstring& music_folder) {
  return equals_ascii_nocase(folder, music_folder) ? kMusicFolderCaption : folder;
}
