// The lines of the text report: what the album list shows, as text.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "ui/album_list_data.h"

// The report of a category over the visible list. The corrupted tracks:
// "Corrupted Tracks", two empty lines, then one path per corrupted file.
// Any other category, per album in display order: the album line, its
// track lines and an empty line.
std::vector<std::wstring> report_lines(const AlbumListData& data, int category, std::span<const std::size_t> visible);

// "%s%s%s   %s": artist, " - " when there is an artist, title, three spaces
// and "[Tallydisc DiscIDs: %s]" with each "#" of the identifiers written as
// two spaces (nothing when the album has no identifiers). In the
// cannot-check category an album with a message gets the line trimmed,
// eight spaces when anything is left, and the message.
std::wstring report_album_line(const AlbumRecord& album, int category);
