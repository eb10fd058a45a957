/*
 * Checks the index files against a real temporary folder: the builder's output is written with
 * write_index_files, then read back through read_library_index and through the memory-mapped
 * files. Further cases cover tables that are missing, held open or too large, the watch-folder
 * list's load and save, and appends to the only-update-tags list. Each test makes its own
 * TempFolder, so no state passes between tests.
 */
#include "library/index_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/known_folders.h"
#include "base/text_convert.h"
#include "library/watch_folder_list.h"
#include "base/xfile.h"
#include "support/temp_folder.h"

namespace {
// A failed load is recorded as a test failure, but the function still returns whatever bytes
// holds, so the caller's comparison reports the mismatch as well.
std::string read_all(const std::wstring& path) {
  std::string bytes;
  EXPECT_TRUE(load_whole_file(path, bytes));
  return bytes;
}

// Copies the raw wchar_t storage, which on Windows is 16-bit little-endian, giving the UTF-16LE
// bytes without a BOM that the list files are compared against.
std::string utf16(std::wstring_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// The second track reuses t, so it keeps the album tag and the same "picture" bytes. The tests
// below rely on that when they expect one art-index record and an AlbumArts file that holds the
// picture once.
LibraryIndexBuilder two_tracks() {
  LibraryIndexBuilder builder;
  IndexedTrack t;
  t.file_id = 4;
  t.path = L"C:\\Music\\a.flac";
  t.tags.items = {{L"album", L"A", {}}};
  t.art = "picture";
  builder.add(t);
  t.file_id = 5;
  t.path = L"C:\\Music\\b.flac";
  builder.add(t);
  builder.file_names.header_number = 12;
  return builder;
}
}  // namespace

// Track 5 finds the single stored picture through its key and size, and the tag lookup with
// "ALBUM" finds the item written as "album".
TEST(IndexFiles, WrittenFilesReadBackAndMap) {
  TempFolder tmp;
  const LibraryIndexFiles files = two_tracks().files();
  ASSERT_TRUE(write_index_files(tmp.path(), files));
  EXPECT_EQ(read_all(tmp.file(kFileIndexFile)), files.file_index);
  EXPECT_EQ(read_all(tmp.file(kAlbumArtsFile)), "picture");

  LibraryIndexTables tables;
  ASSERT_TRUE(read_library_index(tmp.path(), tables));
  EXPECT_EQ(tables.file_names.header_number, 12);
  ASSERT_EQ(tables.file_names.records.size(), 2u);
  EXPECT_EQ(tables.file_names.records[1].path, L"C:\\Music\\b.flac");
  ASSERT_EQ(tables.file_index.size(), 2u);
  ASSERT_EQ(tables.art_index.size(), 1u);

  MappedIndexFiles mapped(tmp.path());
  const auto art = ArtFinder(tables.art_index, mapped.album_arts()).find(tables.file_index[1]);
  ASSERT_TRUE(art);
  EXPECT_EQ(std::string(art->begin(), art->end()), "picture");
  EXPECT_EQ(read_track_entry(mapped.inf_props_n_tags(), tables.file_index[0]).tags.value_of(L"ALBUM"), L"A");
}

// file_index starts with three records so that the test proves absent files clear old contents
// instead of leaving them; the read still reports success.
TEST(IndexFiles, MissingTablesAreAnEmptyLibrary) {
  TempFolder tmp;
  LibraryIndexTables tables;
  tables.file_index.resize(3);
  EXPECT_TRUE(read_library_index(tmp.path(), tables));
  EXPECT_TRUE(tables.file_names.records.empty());
  EXPECT_TRUE(tables.file_index.empty());
  EXPECT_TRUE(tables.art_index.empty());
}

// While holder keeps FileIndex.bin open, the single-table read and the whole-library read both
// give up and return false rather than throwing.
TEST(IndexFiles, AnUnopenableFileIndexFailsAfterItsRetries) {
  TempFolder tmp;
  ASSERT_TRUE(write_index_files(tmp.path(), two_tracks().files()));
  XFile holder(tmp.file(kFileIndexFile));
  holder.open(GENERIC_READ, OPEN_EXISTING, false);
  ASSERT_TRUE(holder.is_open());
  std::vector<FileIndexRecord> records;
  EXPECT_FALSE(read_file_index(tmp.path(), records));
  LibraryIndexTables tables;
  EXPECT_FALSE(read_library_index(tmp.path(), tables));
}

// Each table in turn is grown to the limit plus 61 bytes. read_library_index must then throw
// exception_index_too_large, and its message must carry that table's name in UTF-8. Returning
// normally counts as a failure.
TEST(IndexFiles, TablesLargerThanTheLimitAreRefusedWithTheirName) {
  for (const wchar_t* name : {kFileIndexFile, kAlbumArtsIdxFile, kFileNameListFile}) {
    SCOPED_TRACE(name);
    TempFolder tmp;
    ASSERT_TRUE(write_index_files(tmp.path(), two_tracks().files()));
    {
      XFile file(tmp.file(name));  // grows without writing: the file system keeps it sparse
      file.open(GENERIC_WRITE, OPEN_EXISTING, true);
      ASSERT_TRUE(file.is_open());
      ASSERT_EQ(file.seek(static_cast<std::int64_t>(kMaxIndexTableFileBytes) + 61, FILE_BEGIN),
                static_cast<std::int64_t>(kMaxIndexTableFileBytes) + 61);
      ASSERT_TRUE(SetEndOfFile(file.handle));
    }
    LibraryIndexTables tables;
    try {
      read_library_index(tmp.path(), tables);
      ADD_FAILURE() << "read";
    } catch (const exception_index_too_large& e) {
      EXPECT_NE(std::string(e.what()).find(wide_to_utf8(name)), std::string::npos) << e.what();
    }
  }
}

// AlbumArts.bin and InfPropsNTags.bin must both exist before mapping succeeds, but zero-length
// files map to empty views.
TEST(IndexFiles, MappedFilesMustExistButMayBeEmpty) {
  TempFolder tmp;
  EXPECT_THROW(MappedIndexFiles{tmp.path()}, exception_index_corrupted);
  tmp.write(kAlbumArtsFile, "");
  EXPECT_THROW(MappedIndexFiles{tmp.path()}, exception_index_corrupted);
  tmp.write(kInfPropsNTagsFile, "");
  MappedIndexFiles mapped(tmp.path());
  EXPECT_EQ(mapped.album_arts().size(), 0u);
  EXPECT_EQ(mapped.inf_props_n_tags().size(), 0u);
}

// The data folder does not exist yet. The test shows that the list falls back to the My Music
// folder and writes it as one CRLF-terminated UTF-16 line with no BOM, so the missing folders get
// created.
TEST(WatchFolderList, AMissingListBecomesTheMusicFolderAndIsWritten) {
  TempFolder tmp;
  const std::wstring data = tmp.path() + L"new\\Auralith";
  WatchFolderList list(data);
  const std::wstring music = get_folder(kCsidlMyMusic);
  EXPECT_EQ(list.folders(), std::vector<std::wstring>{music});
  EXPECT_EQ(read_all(data + L"\\" + kWatchFolderListFile), utf16(music + L"\r\n"));
}

TEST(WatchFolderList, LoadReducesAndSaveWritesLines) {
  TempFolder tmp;
  tmp.write(kWatchFolderListFile,
            utf16(L"\xFEFF" L"D:\\Music\r\n\r\nd:\\MUSIC\\Rock\nE:\\X\\\rd:\\music\r\n"));
  WatchFolderList list(tmp.path());
  EXPECT_EQ(list.folders(), (std::vector<std::wstring>{L"D:\\Music", L"E:\\X\\", L"d:\\music"}));
  ASSERT_TRUE(list.save({L"F:\\One", L"G:\\Two"}));
  EXPECT_EQ(read_all(tmp.file(kWatchFolderListFile)), utf16(L"F:\\One\r\nG:\\Two\r\n"));
  EXPECT_EQ(list.load(), (std::vector<std::wstring>{L"F:\\One", L"G:\\Two"}));
}

// reader holds the file for longer than save keeps retrying, so save must fail and leave the
// folder list, the file bytes and the folder's single entry as they were.
TEST(WatchFolderList, ASaveThatCannotReplaceTheFileChangesNothing) {
  TempFolder tmp;
  const std::string old_text = utf16(L"D:\\Music\r\n");
  tmp.write(kWatchFolderListFile, old_text);
  WatchFolderList list(tmp.path());
  XFile reader(tmp.file(kWatchFolderListFile));  // the scanner reading it, for longer than the retries last
  reader.open(GENERIC_READ, OPEN_EXISTING, true);
  ASSERT_TRUE(reader.is_open());
  EXPECT_FALSE(list.save({L"F:\\One"}));
  EXPECT_EQ(list.folders(), std::vector<std::wstring>{L"D:\\Music"});
  reader.close();
  EXPECT_EQ(read_all(tmp.file(kWatchFolderListFile)), old_text);
  EXPECT_EQ(count_folder_entries(tmp.path()), 1u) << "no temporary file left";
}

// Every call appends one path plus CRLF in UTF-16LE; é is stored as the single code unit 00E9.
TEST(OnlyUpdateTags, AppendsOneLinePerPath) {
  TempFolder tmp;
  ASSERT_TRUE(append_only_update_tags(tmp.path(), L"C:\\a.flac"));
  ASSERT_TRUE(append_only_update_tags(tmp.path(), L"C:\\\x00E9.mp3"));
  EXPECT_EQ(read_all(tmp.file(L"OnlyUpdateTagsInFileNames.bin")), utf16(L"C:\\a.flac\r\nC:\\\x00E9.mp3\r\n"));
}
