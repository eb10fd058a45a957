/*
 * Turns the bytes of the index files into tables and reads single entries back out of the mapped
 * files. Records are copied out of the caller's views, and every read through an offset is
 * bounds-checked first, so damaged offsets throw exception_index_corrupted instead of reading past
 * the view. ArtFinder and FileNameFinder hold references to tables that the caller must keep
 * alive. ArtFinder indexes the art table once, in its constructor. FileNameFinder scans near its
 * previous hit and builds its id index only at the first miss.
 */
#include "library/index_tables.h"

#include <algorithm>

#include "base/byte_order.h"
#include "base/exceptions.h"
#include "base/line_rules.h"
#include "base/number_text.h"
#include "base/split_text.h"

std::int32_t FileIndexRecord::file_id() const { return read_le<std::int32_t>(&bytes[0]); }
std::int64_t FileIndexRecord::track_stamp() const { return read_le<std::int64_t>(&bytes[13]); }
std::int32_t FileIndexRecord::art_key() const { return read_le<std::int32_t>(&bytes[21]); }
std::uint32_t FileIndexRecord::art_size() const { return read_le<std::uint32_t>(&bytes[25]); }
std::int64_t FileIndexRecord::entry_offset() const { return read_le<std::int64_t>(&bytes[29]); }
std::uint32_t FileIndexRecord::property_length() const { return read_le<std::uint32_t>(&bytes[37]); }
std::uint32_t FileIndexRecord::tag_length() const { return read_le<std::uint32_t>(&bytes[41]); }

// Each setter writes only its own bytes, so a record read from FileIndex.bin and then changed
// still carries the scanner's bytes 4-11 and 45-60 unchanged.
void FileIndexRecord::set_file_id(std::int32_t v) { write_le(&bytes[0], v); }
void FileIndexRecord::set_track_stamp(std::int64_t v) { write_le(&bytes[13], v); }
void FileIndexRecord::set_art(std::int32_t key, std::uint32_t size) {
  write_le(&bytes[21], key);
  write_le(&bytes[25], size);
}
void FileIndexRecord::set_entry(std::int64_t offset, std::uint32_t property_length, std::uint32_t tag_length) {
  write_le(&bytes[29], offset);
  write_le(&bytes[37], property_length);
  write_le(&bytes[41], tag_length);
}

std::uint16_t PropertyHeader::channels() const { return read_le<std::uint16_t>(&bytes[2]); }
std::uint32_t PropertyHeader::sample_rate() const { return read_le<std::uint32_t>(&bytes[4]); }
std::uint16_t PropertyHeader::bits_per_sample() const { return read_le<std::uint16_t>(&bytes[14]); }
void PropertyHeader::set_format(std::uint16_t channel_count, std::uint32_t rate, std::uint16_t bits) {
  write_le(&bytes[2], channel_count);
  write_le(&bytes[4], rate);
  write_le(&bytes[14], bits);
}

namespace {
// True when [start, start + length) lies inside a buffer of `total` bytes.
bool range_inside(std::uint64_t start, std::uint64_t length, std::uint64_t total) {
  // The check is written as a subtraction rather than start + length <= total, so that a huge
  // start or length cannot wrap around and pass.
  return start <= total && length <= total - start;
}
}  // namespace

FileNameTable parse_file_name_list(ByteView bytes) {
  FileNameTable table;
  std::uint64_t position = 0;
  // The source advances `position` as lines are consumed; it starts at 0, the start of the buffer.
  MemoryUtf16Source source{bytes.data(), bytes.size(), position};
  std::u16string units;
  // An empty buffer has no header line, so the result is a table with header_number 0 and no
  // records.
  if (!read_utf16_units_line(source, units)) return table;
  table.header_number = parse_decimal_signed(units_to_wide(units));
  while (read_utf16_units_line(source, units)) {
    // Blank lines, such as one left by a trailing CR LF, are skipped rather than counted as bad
    // records.
    if (units.empty()) continue;
    const auto fields = split_text(units_to_wide(units), kFieldSeparator);
    if (fields.size() != 4) continue;
    table.records.push_back({static_cast<std::int32_t>(parse_decimal_signed(fields[0])),
                             parse_decimal_unsigned(fields[1]), parse_decimal_unsigned(fields[2]), fields[3]});
  }
  return table;
}

std::vector<FileIndexRecord> parse_file_index(ByteView bytes) {
  // Integer division drops a truncated tail: 130 bytes give 2 records (122 bytes), and the last 8
  // bytes are ignored.
  std::vector<FileIndexRecord> records(bytes.size() / FileIndexRecord::kSize);
  for (std::size_t i = 0; i < records.size(); ++i)
    std::copy_n(bytes.data() + i * FileIndexRecord::kSize, FileIndexRecord::kSize, records[i].bytes.begin());
  return records;
}

std::vector<ArtIndexRecord> parse_art_index(ByteView bytes) {
  std::vector<ArtIndexRecord> records(bytes.size() / ArtIndexRecord::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint8_t* p = bytes.data() + i * ArtIndexRecord::kSize;
    // The fields sit at offsets 0, 4 and 8 of each 16-byte record.
    records[i] = {read_le<std::int32_t>(p), read_le<std::uint32_t>(p + 4), read_le<std::uint64_t>(p + 8)};
  }
  return records;
}

TrackEntry read_track_entry(ByteView file, const FileIndexRecord& record) {
  // A negative offset reads as a huge one and fails the bounds check.
  const auto entry = static_cast<std::uint64_t>(record.entry_offset());
  if (!range_inside(entry, PropertyHeader::kSize, file.size())) throw exception_index_corrupted();
  TrackEntry out;
  std::copy_n(file.data() + entry, PropertyHeader::kSize, out.header.bytes.begin());
  // The property block starts right after the 68-byte header, and the tag block follows right
  // after the property block.
  const std::uint64_t properties_at = entry + PropertyHeader::kSize;
  const std::uint64_t property_length = record.property_length();
  // A zero length leaves the list empty and skips the bounds check, so an entry with no properties
  // only needs its header to fit.
  if (property_length != 0) {
    if (!range_inside(properties_at, property_length, file.size())) throw exception_index_corrupted();
    out.properties = parse_item_block(file.data() + properties_at, property_length);
  }
  const std::uint64_t tag_length = record.tag_length();
  if (tag_length != 0) {
    // The property range is checked again because it was skipped when property_length is 0; it
    // guarantees that properties_at + property_length is at most the size, so the second check
    // starts inside the buffer.
    if (!range_inside(properties_at, property_length, file.size()) ||
        !range_inside(properties_at + property_length, tag_length, file.size()))
      throw exception_index_corrupted();
    out.tags = parse_item_block(file.data() + properties_at + property_length, tag_length);
  }
  return out;
}

namespace {
std::uint64_t art_lookup_key(std::int32_t key, std::uint32_t size) {
  // The key goes in the upper 32 bits and the size in the lower 32, so each (key, size) pair maps
  // to its own number: key 3 with size 10 gives 0x0000000300000000 | 10.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) << 32) | size;
}
}  // namespace

ArtFinder::ArtFinder(const std::vector<ArtIndexRecord>& art_index, ByteView album_arts)
    : art_index_(art_index), album_arts_(album_arts) {
  first_by_key_and_size_.reserve(art_index.size());
  for (std::size_t i = 0; i < art_index.size(); ++i)
    first_by_key_and_size_.try_emplace(art_lookup_key(art_index[i].key, art_index[i].size), i);
}

std::optional<ByteView> ArtFinder::find(const FileIndexRecord& record) const {
  // A size of 0 means the record has no art, whatever its key; the builder leaves both key and
  // size at 0 for tracks without a picture.
  if (record.art_size() == 0) return std::nullopt;
  const auto found = first_by_key_and_size_.find(art_lookup_key(record.art_key(), record.art_size()));
  if (found == first_by_key_and_size_.end()) return std::nullopt;
  const ArtIndexRecord& art = art_index_[found->second];
  // The offset and size come from the file, so the range is checked before the subspan is formed.
  if (!range_inside(art.offset, art.size, album_arts_.size())) throw exception_index_corrupted();
  return album_arts_.subspan(art.offset, art.size);
}

std::int64_t FileNameFinder::find(std::int32_t file_id) {
  // A previous hit past the end, as when the table is empty or shorter, restarts the window at 0;
  // with no records the window is empty and the search falls through to the index.
  if (last_hit_ >= records_.size()) last_hit_ = 0;
  // With last_hit_ at 100 the window is records 84 to 147; near the start it is clipped at 0, and
  // near the end it is clipped at the table size.
  const std::size_t from = last_hit_ > kLookBehind ? last_hit_ - kLookBehind : 0;
  const std::size_t to = std::min(records_.size(), last_hit_ + kLookAhead);
  for (std::size_t i = from; i < to; ++i) {
    if (records_[i].file_id == file_id) {
      last_hit_ = i;
      return static_cast<std::int64_t>(i);
    }
  }
  // The index is built at most once, at the first miss; ids found in the window never pay for it.
  if (!indexed_) {
    first_by_id_.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) first_by_id_.try_emplace(records_[i].file_id, i);
    indexed_ = true;
  }
  const auto found = first_by_id_.find(file_id);
  // A miss leaves last_hit_ where it was, so the next lookup still searches around the last real
  // hit.
  if (found == first_by_id_.end()) return -1;
  last_hit_ = found->second;
  return static_cast<std::int64_t>(found->second);
}
