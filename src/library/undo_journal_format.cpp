/*
 * Builds and parses the byte records of the two journal files laid out in the header, and joins
 * the parsed records into entries. Parsing walks from offset 0 and stops at the first wrong magic
 * or short record. How far it got is reported as valid_length, which is where appends are written.
 */
#include "library/undo_journal_format.h"

#include <unordered_set>

#include "base/byte_order.h"

std::string undo_file_index_record(const std::wstring& path) {
  std::string record;
  append_le<std::uint32_t>(record, kUndoFileIndexMagic);
  // The length is in bytes, two per UTF-16 unit: a 10-character path gives n = 20 and a 28-byte
  // record.
  append_le<std::uint32_t>(record, static_cast<std::uint32_t>(path.size() * 2));
  for (wchar_t c : path) append_le<std::uint16_t>(record, static_cast<std::uint16_t>(c));
  return record;
}

UndoFileIndex parse_undo_file_index(ByteView bytes) {
  UndoFileIndex index;
  std::uint64_t pos = 0;
  while (bytes.size() - pos >= kUndoFileIndexHeaderSize) {
    const std::uint8_t* p = bytes.data() + pos;
    if (read_le<std::uint32_t>(p) != kUndoFileIndexMagic) break;
    const std::uint32_t n = read_le<std::uint32_t>(p + 4);
    // The loop test leaves at least a header's worth of bytes, so this subtraction cannot wrap.
    if (bytes.size() - pos - kUndoFileIndexHeaderSize < n) break;
    // An odd n reads n / 2 characters but still skips all n bytes.
    std::wstring path(n / 2, L'\0');
    for (std::size_t i = 0; i < path.size(); ++i)
      path[i] = static_cast<wchar_t>(read_le<std::uint16_t>(p + kUndoFileIndexHeaderSize + 2 * i));
    index.paths.push_back(std::move(path));
    pos += kUndoFileIndexHeaderSize + n;
  }
  index.valid_length = pos;
  return index;
}

std::string undo_tag_record(std::uint32_t index, const std::string& item_block) {
  std::string record;
  append_le<std::uint32_t>(record, kUndoTagMagic);
  append_le<std::uint32_t>(record, index);
  append_le<std::uint32_t>(record, static_cast<std::uint32_t>(item_block.size()));
  return record + item_block;
}

std::optional<UndoTagHeader> read_undo_tag_header(const std::uint8_t* bytes, std::uint64_t remaining) {
  if (remaining < kUndoTagHeaderSize || read_le<std::uint32_t>(bytes) != kUndoTagMagic) return std::nullopt;
  UndoTagHeader header{read_le<std::uint32_t>(bytes + 4), read_le<std::uint32_t>(bytes + 8)};
  // The length is checked against the bytes that follow the header, so a record cut off at the end
  // of the file is rejected.
  if (remaining - kUndoTagHeaderSize < header.length) return std::nullopt;
  return header;
}

UndoTags parse_undo_tags(ByteView bytes) {
  UndoTags tags;
  std::uint64_t pos = 0;
  while (bytes.size() - pos >= kUndoTagHeaderSize) {
    const auto header = read_undo_tag_header(bytes.data() + pos, bytes.size() - pos);
    if (!header) break;
    const char* body = reinterpret_cast<const char*>(bytes.data() + pos + kUndoTagHeaderSize);
    tags.records.push_back({header->index, std::string(body, header->length)});
    pos += kUndoTagHeaderSize + header->length;
  }
  tags.valid_length = pos;
  return tags;
}

std::vector<UndoEntry> undo_entries(const UndoFileIndex& index, const UndoTags& tags) {
  std::vector<UndoEntry> entries;
  std::unordered_set<std::uint32_t> seen;
  for (const UndoTagRecord& record : tags.records) {
    // The `seen` set keeps only the first record of each index, in Undo-Tag.bin order; an index at
    // or past the number of paths is skipped.
    if (record.index >= index.paths.size() || !seen.insert(record.index).second) continue;
    entries.push_back({index.paths[record.index], parse_item_block(record.item_block)});
  }
  return entries;
}
