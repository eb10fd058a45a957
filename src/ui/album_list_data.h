// What the album list, the report and the console front end read of a
// finished verification run: the album records, the album lists, the
// corrupted files and the library index tables they point into.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "library/album_records.h"
#include "library/index_tables.h"
#include "verify/album_lists.h"

struct AlbumListData {
  const std::vector<AlbumRecord>& albums;
  const TDAlbumLists& lists;
  // Positions in the file-index table of the corrupted files.
  const std::vector<std::size_t>& corrupted_files;
  const std::vector<FileIndexRecord>& file_index;
  const std::vector<FileNameRecord>& file_names;
};

// One row of the corrupted-file view and one line of its report.
struct CorruptedFile {
  std::size_t file_index_position;
  std::wstring path;
  bool operator==(const CorruptedFile&) const = default;
};
// The corrupted files whose position is valid and whose file id is in the
// file-name table, in list order.
std::vector<CorruptedFile> corrupted_file_paths(const AlbumListData& data);
