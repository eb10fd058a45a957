// The visible list: the album indexes the album list shows, in display
// order. "Write Tags to All", the report and the console front end work on
// the same list.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "ui/album_categories.h"
#include "ui/album_list_data.h"
#include "ui/album_sort.h"
#include "ui/search_folding.h"

// The search box's text while it is empty for the user.
inline constexpr std::wstring_view kSearchPlaceholder = L" search albums";

// The album list of a category, in the run's order; empty for the
// corrupted tracks (their view is not a list of albums) and for an unknown
// number.
std::vector<std::size_t> category_albums(const AlbumListData& data, int category);

// The category's albums in the run's order, narrowed by the search text
// unless it is empty or the placeholder.
std::vector<std::size_t> filtered_albums(const AlbumListData& data, int category, std::wstring_view search_text,
                                         const SearchFolding& folding);

// filtered_albums, sorted.
std::vector<std::size_t> visible_list(const AlbumListData& data, int category, std::wstring_view search_text,
                                      SortMode sort, const SearchFolding& folding);

// The counters of the category list.
CategoryCounts category_counts(const AlbumListData& data);
