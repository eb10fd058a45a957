// The clickable items of the album list's rows: their identifiers, by which
// a click is dispatched, and which rows carry which.
#pragma once
#include <vector>

#include "toolkit/touch_scroll_rows.h"

namespace album_item {
inline constexpr wchar_t kWriteTags[] = L"write_tags";  // header: result tags of every album shown
inline constexpr wchar_t kInfo[] = L"info";              // header: the text report
inline constexpr wchar_t kDelete[] = L"delete";          // corrupted file: delete it
inline constexpr wchar_t kShow[] = L"show";              // album or corrupted file: open its folder
inline constexpr wchar_t kDetails[] = L"details";        // corrupted file: why it cannot be decoded
inline constexpr wchar_t kIgnore[] = L"ignore";          // album: exclude from checking, or restore
inline constexpr wchar_t kMore[] = L"more";              // album: the result-tags menu
}  // namespace album_item

// The value a header row carries in place of an album or file position.
inline constexpr long long kHeaderRowData = -1;

inline constexpr wchar_t kWriteTagsCaption[] = L"Write Tags to All";
inline constexpr wchar_t kDeleteCaption[] = L"Delete";
inline constexpr wchar_t kMoreCaption[] = L"...";
inline constexpr wchar_t kCorruptedFileText[] = L"Corrupted File";

// In the order their boxes are laid out.
std::vector<ListItem> header_items(bool write_tags);
std::vector<ListItem> album_items();
// A deleted file's row has no buttons left.
std::vector<ListItem> corrupted_file_items(bool deleted);
