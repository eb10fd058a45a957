// Fuzz target of the library index files, which the scanner writes and the
// program trusts no further than their bytes. Input: byte 0 picks the file,
// bytes 1-2 (little-endian) where the rest splits into that file and the
// file it points into:
//   0  FileNameList.bin (the whole rest), and the file-id search over it
//   1  FileIndex.bin, and InfPropsNTags.bin for its entries
//   2  AlbumArtsIdx.bin, and AlbumArts.bin for its pictures
// A damaged index may end only in exception_index_corrupted; what parses
// must describe the bytes it came from.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/exceptions.h"
#include "library/index_tables.h"
#include "library/index_writer.h"

namespace {
void require(bool condition) {
  if (!condition) std::abort();
}

bool inside(ByteView part, ByteView whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void file_name_list(ByteView bytes) {
  const FileNameTable table = parse_file_name_list(bytes);
  for (const FileNameRecord& r : table.records) require(r.path.find_first_of(L"\r\n") == std::wstring::npos);
  // Written again, the table reads back the same.
  const std::string written = encode_file_name_list(table);
  const FileNameTable again =
      parse_file_name_list({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
  require(again.header_number == table.header_number);
  require(again.records == table.records);

  // The finder finds a record of every id there is, whatever order it is
  // asked in, and none of an id there is not.
  FileNameFinder finder(table.records);
  std::int32_t largest = INT32_MIN;
  for (std::size_t i = table.records.size(); i-- > 0;) {
    const std::int32_t id = table.records[i].file_id;
    const std::int64_t at = finder.find(id);
    require(at >= 0 && static_cast<std::size_t>(at) < table.records.size() &&
            table.records[static_cast<std::size_t>(at)].file_id == id);
    largest = std::max(largest, id);
  }
  if (largest < INT32_MAX) require(finder.find(largest + 1) == -1);
}

void file_index(ByteView index, ByteView entries) {
  const std::vector<FileIndexRecord> records = parse_file_index(index);
  require(records.size() == index.size() / FileIndexRecord::kSize);
  const std::string written = encode_file_index(records);
  require(written.size() == records.size() * FileIndexRecord::kSize);
  require(std::memcmp(written.data(), index.data(), written.size()) == 0);
  for (const FileIndexRecord& record : records) {
    try {
      const TrackEntry entry = read_track_entry(entries, record);
      // The parts read lie inside the file: the header and both blocks.
      require(record.entry_offset() >= 0);
      require(static_cast<std::uint64_t>(record.entry_offset()) + PropertyHeader::kSize + record.property_length() +
                  record.tag_length() <=
              entries.size());
      entry.properties.value_of(L"Sample Count");
    } catch (const exception_index_corrupted&) {
    }
  }
}

void art_index(ByteView index, ByteView arts) {
  const std::vector<ArtIndexRecord> records = parse_art_index(index);
  require(records.size() == index.size() / ArtIndexRecord::kSize);
  const std::string written = encode_art_index(records);
  require(std::memcmp(written.data(), index.data(), written.size()) == 0);
  const ArtFinder finder(records, arts);
  for (const ArtIndexRecord& r : records) {
    FileIndexRecord track;
    track.set_art(r.key, r.size);
    try {
      const auto picture = finder.find(track);
      if (picture) {
        require(picture->size() == r.size);
        require(inside(*picture, arts));
      }
    } catch (const exception_index_corrupted&) {
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const ByteView rest(data + 3, size - 3);
  const std::size_t split = std::min<std::size_t>(static_cast<std::size_t>(data[1] | (data[2] << 8)), rest.size());
  const ByteView first = rest.first(split);
  const ByteView second = rest.subspan(split);
  switch (data[0] % 3) {
    case 0:
      file_name_list(rest);
      break;
    case 1:
      file_index(first, second);
      break;
    default:
      art_index(first, second);
      break;
  }
  return 0;
}
