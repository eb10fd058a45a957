#include "library/undo_journal.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "base/xfile.h"
#include "support/temp_folder.h"

namespace {
ItemList tags(const wchar_t* title) {
  ItemList list;
  list.items.push_back({L"title", title, {}});
  list.items.push_back({L"cover", L"", "picture bytes"});  // never journalled
  return list;
}

ItemList text_tags(const wchar_t* title) {
  ItemList list;
  list.items.push_back({L"title", title, {}});
  return list;
}

std::string index_bytes(std::initializer_list<const wchar_t*> paths) {
  std::string out;
  for (const wchar_t* p : paths) out += undo_file_index_record(p);
  return out;
}

void append(const std::wstring& path, const std::string& bytes) {
  XFile f(path);
  f.open(GENERIC_WRITE, OPEN_ALWAYS, true);
  ASSERT_TRUE(f.write(bytes.data(), bytes.size(), XFile::kAppend));
}
}  // namespace

TEST(UndoJournal, FirstTagsOnlyAndPathsNamedOnceWhoeverWroteThem) {
  TempFolder data;
  clUndoJournal journal;
  journal.record(data.path(), L"C:\\Music\\a.flac", tags(L"first"));
  journal.record(data.path(), L"c:\\music\\A.FLAC", tags(L"second"));
  // Another process of the suite adds a file meanwhile.
  append(data.file(kUndoFileIndexFile), undo_file_index_record(L"C:\\Music\\b.flac"));
  append(data.file(kUndoTagFile), undo_tag_record(1, write_item_block(text_tags(L"theirs"))));
  journal.record(data.path(), L"C:\\MUSIC\\B.flac", tags(L"mine"));
  journal.record(data.path(), L"C:\\Music\\c.flac", tags(L"third"));

  EXPECT_EQ(read_file_bytes(data.file(kUndoFileIndexFile)),
            index_bytes({L"C:\\Music\\a.flac", L"C:\\Music\\b.flac", L"C:\\Music\\c.flac"}));
  EXPECT_EQ(read_file_bytes(data.file(kUndoTagFile)),
            undo_tag_record(0, write_item_block(text_tags(L"first"))) +
                undo_tag_record(1, write_item_block(text_tags(L"theirs"))) +
                undo_tag_record(2, write_item_block(text_tags(L"third"))));
  std::vector<UndoEntry> entries;
  ASSERT_TRUE(read_undo_journal(data.path(), entries));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].path, L"C:\\Music\\b.flac");
  EXPECT_EQ(entries[1].tags, text_tags(L"theirs"));
}

TEST(UndoJournal, AppendsAfterATornTailSoTheFilesReadToTheirEnd) {
  TempFolder data;
  const std::string index = undo_file_index_record(L"C:\\a.flac");
  const std::string tag = undo_tag_record(0, write_item_block(text_tags(L"a")));
  data.write(kUndoFileIndexFile, index + undo_file_index_record(L"C:\\torn.flac").substr(0, 11));
  data.write(kUndoTagFile, tag + tag.substr(0, 14));
  clUndoJournal journal;
  journal.record(data.path(), L"C:\\b.flac", tags(L"b"));
  EXPECT_EQ(read_file_bytes(data.file(kUndoFileIndexFile)), index + undo_file_index_record(L"C:\\b.flac"));
  EXPECT_EQ(read_file_bytes(data.file(kUndoTagFile)), tag + undo_tag_record(1, write_item_block(text_tags(L"b"))));
}

TEST(UndoJournal, WaitsForAnotherWriterAndGivesUpAfterTwentyAttempts) {
  TempFolder data;
  clUndoJournal journal;
  {
    // Held without sharing for a while: the record waits for it.
    XFile holder(data.file(kUndoTagFile));
    holder.open(GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, false);
    ASSERT_TRUE(holder.is_open());
    std::thread release([&] {
      Sleep(1200);
      holder.close();
    });
    journal.record(data.path(), L"C:\\a.flac", tags(L"a"));
    release.join();
  }
  EXPECT_EQ(read_file_bytes(data.file(kUndoTagFile)), undo_tag_record(0, write_item_block(text_tags(L"a"))));

  // Held for good: nothing is recorded, and the caller goes on.
  XFile holder(data.file(kUndoFileIndexFile));
  holder.open(GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, false);
  ASSERT_TRUE(holder.is_open());
  journal.record(data.path(), L"C:\\b.flac", tags(L"b"));
  holder.close();
  EXPECT_EQ(read_file_bytes(data.file(kUndoFileIndexFile)), undo_file_index_record(L"C:\\a.flac"));
}
