// The orders of the album list's sort drop list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "library/album_records.h"
#include "library/index_tables.h"

// The sort drop list's item data.
enum class SortMode : int { kArtistAlbum = 0, kAlbum = 1, kNewest = 2 };

// Natural order of album keys: runs of decimal digits compare by value,
// other characters after sort_fold; when all of that is equal, the code
// units decide. A total order (<0, 0 only for equal texts, >0).
int compare_album_keys(std::wstring_view a, std::wstring_view b);

// The first part of that order as a plain text whose code-unit order is
// the natural order: a digit run becomes "0", its length without leading
// zeros in two units and those digits; any other character its sort_fold.
// A digit run against another character decides on "0" alone, since no
// folded character is a digit. Made once per album, it keeps sorting fast.
std::wstring natural_sort_key(std::wstring_view key);

// The date by which albums sort newest first: the earlier of the two time
// stamps of the album's first track. None for an album without tracks or
// whose first track is not in the file-name table.
std::optional<std::uint64_t> album_date(const AlbumRecord& album, const std::vector<FileNameRecord>& file_names);

// Sorts album indexes: by natural_sort_key of the album key; by the title
// with ASCII letters compared without case and other characters by code
// point; or newest first. Albums that compare equal keep their order. Albums
// without a date compare equal to every other one; an order cannot rest on
// that (it is not transitive), so they follow the dated albums instead,
// which leaves no pair of albums out of order.
void sort_albums(std::vector<std::size_t>& visible, SortMode mode, const std::vector<AlbumRecord>& albums,
                 const std::vector<FileNameRecord>& file_names);
