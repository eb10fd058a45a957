/*
 * Builds what the album list shows from a run's data: the albums of a category, narrowed by the
 * search text and then sorted, together with the counters of the category list and the paths of
 * the corrupted files. visible_list chains category_albums, filtered_albums and sort_albums in
 * that order, and each step returns a new vector of indexes into data.albums.
 */
#include "ui/visible_list.h"

#include <numeric>
#include <unordered_map>

#include "ui/album_search.h"

std::vector<CorruptedFile> corrupted_file_paths(const AlbumListData& data) {
  std::unordered_map<std::int32_t, std::size_t> by_id;
  by_id.reserve(data.file_names.size());
  // The first record of an id wins, as in every lookup of the file-name table.
  for (std::size_t i = 0; i < data.file_names.size(); ++i) by_id.emplace(data.file_names[i].file_id, i);
  std::vector<CorruptedFile> files;
  for (std::size_t at : data.corrupted_files) {
    // A corrupted entry that points past the file index is skipped rather than read.
    if (at >= data.file_index.size()) continue;
    auto found = by_id.find(data.file_index[at].file_id());
    // A corrupted file whose id has no file-name record is left out, so the result can be shorter
    // than corrupted_files.
    if (found != by_id.end()) files.push_back({at, data.file_names[found->second].path});
  }
  return files;
}

std::vector<std::size_t> category_albums(const AlbumListData& data, int category) {
  switch (category) {
    case category::kAccurate: return data.lists.accurate.items();
    case category::kWithErrors: return data.lists.with_errors.items();
    case category::kNotPresent: return data.lists.not_present.items();
    case category::kCannotCheck: return data.lists.cannot_check.items();
    case category::kUserExcluded: return data.lists.user_excluded.items();
    case category::kTotal: {
      // Every album as indexes 0..n-1 in the run's order; three albums give {0, 1, 2}.
      std::vector<std::size_t> all(data.albums.size());
      std::iota(all.begin(), all.end(), std::size_t{0});
      return all;
    }
    default: return {};
  }
}

std::vector<std::size_t> filtered_albums(const AlbumListData& data, int category, std::wstring_view search_text,
                                         const SearchFolding& folding) {
  std::vector<std::size_t> albums = category_albums(data, category);
  // The placeholder shown in an empty box is not a query, so the whole category comes back.
  if (search_text.empty() || search_text == kSearchPlaceholder) return albums;
  return search_albums(data.albums, albums, AlbumQuery(search_text, folding));
}

std::vector<std::size_t> visible_list(const AlbumListData& data, int category, std::wstring_view search_text,
                                      SortMode sort, const SearchFolding& folding) {
  std::vector<std::size_t> visible = filtered_albums(data, category, search_text, folding);
  // Sorting after filtering sorts only the albums the search kept.
  sort_albums(visible, sort, data.albums, data.file_names);
  return visible;
}

CategoryCounts category_counts(const AlbumListData& data) {
  CategoryCounts counts;
  // This counter counts files; every other counter counts albums.
  counts.corrupted_tracks = data.corrupted_files.size();
  counts.with_errors = data.lists.with_errors.size();
  counts.accurate = data.lists.accurate.size();
  counts.not_present = data.lists.not_present.size();
  counts.cannot_check = data.lists.cannot_check.size();
  counts.user_excluded = data.lists.user_excluded.size();
  counts.total = data.albums.size();
  return counts;
}
