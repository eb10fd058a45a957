// The undo journal: two files in the data folder that only grow and keep,
// for every file whose tags this system changed, the tags it had before the
// first change. All numbers little-endian.
//
// Undo-FileIndex.bin, records without header; a file's undo index is the
// 0-based position of its record:
//   0  uint32  magic 0x83445893 (bytes 93 58 44 83)
//   4  uint32  n, length of the path in bytes
//   8  n       the file's full path, UTF-16LE, no terminator
//
// Undo-Tag.bin, records without header:
//   0  uint32  magic 0x43848383 (bytes 83 83 84 43)
//   4  uint32  undo index of the file
//   8  uint32  m, length of the tag data in bytes
//   12 m       the tags as first found, an item block (library/item_list.h)
//              without the items that carry a payload
//
// Reading stops at the first record that is cut short or has a wrong magic;
// the bytes before it are the valid part of the file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/index_tables.h"
#include "library/item_list.h"

inline constexpr wchar_t kUndoFileIndexFile[] = L"Undo-FileIndex.bin";
inline constexpr wchar_t kUndoTagFile[] = L"Undo-Tag.bin";
inline constexpr std::uint32_t kUndoFileIndexMagic = 0x83445893;
inline constexpr std::uint32_t kUndoTagMagic = 0x43848383;
inline constexpr std::size_t kUndoFileIndexHeaderSize = 8;
inline constexpr std::size_t kUndoTagHeaderSize = 12;

std::string undo_file_index_record(const std::wstring& path);

struct UndoFileIndex {
  std::vector<std::wstring> paths;  // by undo index
  std::uint64_t valid_length = 0;
};
UndoFileIndex parse_undo_file_index(ByteView bytes);

std::string undo_tag_record(std::uint32_t index, const std::string& item_block);

struct UndoTagHeader {
  std::uint32_t index = 0;
  std::uint32_t length = 0;
};
// The header at the start of `bytes` (at least kUndoTagHeaderSize of them),
// when its magic is right and its whole record fits in the `remaining` bytes
// of the file from its start.
std::optional<UndoTagHeader> read_undo_tag_header(const std::uint8_t* bytes, std::uint64_t remaining);

struct UndoTagRecord {
  std::uint32_t index = 0;
  std::string item_block;
};
struct UndoTags {
  std::vector<UndoTagRecord> records;
  std::uint64_t valid_length = 0;
};
UndoTags parse_undo_tags(ByteView bytes);

// One journalled file: its path and the tags it had before it was first
// changed. A file with several tag records keeps the first; records of an
// index without a path are skipped.
struct UndoEntry {
  std::wstring path;
  ItemList tags;
};
std::vector<UndoEntry> undo_entries(const UndoFileIndex& index, const UndoTags& tags);
