// Fuzz target of the undo journal's two files, which the console restores
// from and which anything may have cut or changed since they were written.
// Input: the first two bytes (little-endian) say how long the file index
// is; the tag file follows it. Each file's valid part must parse again to the same records, the
// tag records must write back to exactly those bytes, and every entry to be
// restored must name a journalled path.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "library/undo_journal_format.h"

namespace {
void require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t split = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
  const ByteView index_bytes(data + 2, split);
  const ByteView tag_bytes(data + 2 + split, size - 2 - split);

  const UndoFileIndex index = parse_undo_file_index(index_bytes);
  require(index.valid_length <= index_bytes.size());
  std::uint64_t least = 0;
  for (const std::wstring& path : index.paths) least += kUndoFileIndexHeaderSize + path.size() * 2;
  // A path of an odd byte length loses its last byte, never more.
  require(least <= index.valid_length && index.valid_length <= least + index.paths.size());
  const UndoFileIndex again = parse_undo_file_index(index_bytes.first(index.valid_length));
  require(again.paths == index.paths && again.valid_length == index.valid_length);

  const UndoTags tags = parse_undo_tags(tag_bytes);
  require(tags.valid_length <= tag_bytes.size());
  std::string written;
  for (const UndoTagRecord& r : tags.records) written += undo_tag_record(r.index, r.item_block);
  require(written.size() == tags.valid_length &&
          std::equal(written.begin(), written.end(), reinterpret_cast<const char*>(tag_bytes.data())));

  const std::vector<UndoEntry> entries = undo_entries(index, tags);
  require(entries.size() <= std::min(index.paths.size(), tags.records.size()));
  for (const UndoEntry& e : entries)
    require(std::find(index.paths.begin(), index.paths.end(), e.path) != index.paths.end());
  return 0;
}
