// The entries of the sort drop list, in their order, with their item data.
#pragma once
#include "ui/album_sort.h"

struct SortListEntry {
  const wchar_t* text;
  SortMode mode;
};
inline constexpr SortListEntry kSortListEntries[] = {{L"Sort by Artist - Album", SortMode::kArtistAlbum},
                                                     {L"Sort by Album", SortMode::kAlbum},
                                                     {L"Sort by Newest Albums", SortMode::kNewest}};
