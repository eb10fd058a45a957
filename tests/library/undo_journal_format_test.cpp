#include "library/undo_journal_format.h"

#include <gtest/gtest.h>

namespace {
ByteView view(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}
}  // namespace

TEST(UndoFileIndex, RecordBytes) {
  EXPECT_EQ(undo_file_index_record(L"C:\\a"),
            bytes({0x93, 0x58, 0x44, 0x83, 8, 0, 0, 0, 'C', 0, ':', 0, '\\', 0, 'a', 0}));
}

TEST(UndoFileIndex, ParseStopsAtACutOrForeignRecord) {
  const std::string two = undo_file_index_record(L"C:\\x.flac") + undo_file_index_record(L"D:\\\x00e9.wav");
  for (std::size_t cut = 0; cut <= 6; ++cut) {
    const std::string torn = two + undo_file_index_record(L"E:\\y").substr(0, 8 + cut);
    const UndoFileIndex parsed = parse_undo_file_index(view(torn));
    EXPECT_EQ(parsed.paths, (std::vector<std::wstring>{L"C:\\x.flac", L"D:\\\x00e9.wav"})) << cut;
    EXPECT_EQ(parsed.valid_length, two.size());
  }
  std::string foreign = two + undo_file_index_record(L"E:\\y");
  foreign[two.size()] = 0x00;
  EXPECT_EQ(parse_undo_file_index(view(foreign)).paths.size(), 2u);
}

TEST(UndoTags, RecordBytesAndHeaderChecks) {
  const std::string record = undo_tag_record(0x01020304, "xyz");
  EXPECT_EQ(record, bytes({0x83, 0x83, 0x84, 0x43, 4, 3, 2, 1, 3, 0, 0, 0, 'x', 'y', 'z'}));
  const auto* p = reinterpret_cast<const std::uint8_t*>(record.data());
  ASSERT_TRUE(read_undo_tag_header(p, record.size()));
  EXPECT_EQ(read_undo_tag_header(p, record.size())->index, 0x01020304u);
  EXPECT_EQ(read_undo_tag_header(p, record.size())->length, 3u);
  EXPECT_FALSE(read_undo_tag_header(p, record.size() - 1));  // body cut short
  const std::string wrong = bytes({0x83, 0x83, 0x84, 0x44}) + record.substr(4);
  EXPECT_FALSE(read_undo_tag_header(reinterpret_cast<const std::uint8_t*>(wrong.data()), wrong.size()));
}

TEST(UndoTags, EntriesKeepTheFirstRecordOfEachFile) {
  ItemList first;
  first.items.push_back({L"title", L"Old", {}});
  ItemList later;
  later.items.push_back({L"title", L"Newer", {}});
  const std::string index = undo_file_index_record(L"C:\\a.flac") + undo_file_index_record(L"C:\\b.flac");
  const std::string tags = undo_tag_record(1, write_item_block(first)) + undo_tag_record(7, write_item_block(later)) +
                           undo_tag_record(1, write_item_block(later)) + undo_tag_record(0, "");
  const UndoTags parsed = parse_undo_tags(view(tags + "\x83\x83"));
  EXPECT_EQ(parsed.valid_length, tags.size());
  ASSERT_EQ(parsed.records.size(), 4u);
  const auto entries = undo_entries(parse_undo_file_index(view(index)), parsed);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].path, L"C:\\b.flac");
  EXPECT_EQ(entries[0].tags, first);
  EXPECT_EQ(entries[1].path, L"C:\\a.flac");
  EXPECT_TRUE(entries[1].tags.items.empty());
}
