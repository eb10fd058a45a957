/*
 * Tests the low-level file helpers on real files inside a per-test TempFolder. It covers XFile's
 * opening, positioned writes and transfers over 2 GiB, whole-file loading and appending, and
 * environment lookup. It also covers the UTF-16 and byte-mode line readers over a mapped view and
 * an open file, and XSafeRewriteFile's write-to-temporary-then-rename with its retries and
 * cleanup. The remaining tests check plain file operations, directory iteration and the
 * known-folder override. Failure paths are forced by holding the target open through a second
 * XFile without sharing.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/directory_iterator.h"
#include "base/environment_variable.h"
#include "base/file_ops.h"
#include "base/file_view.h"
#include "base/known_folders.h"
#include "base/path_rules.h"
#include "base/safe_rewrite_file.h"
#include "base/xfile.h"
#include "support/temp_folder.h"

TEST(XFile, WriteNullBuffer) {
  TempFolder tmp;
  XFile f(tmp.file(L"n.bin"));
  // The third argument of open controls sharing: true here, false where the file is meant to be
  // locked.
  f.open(GENERIC_WRITE, CREATE_ALWAYS, true);
  ASSERT_TRUE(f.is_open());
  // A null buffer is accepted only with a length of zero.
  EXPECT_TRUE(f.write(nullptr, 0, XFile::kFromStart));
  EXPECT_FALSE(f.write(nullptr, 5, XFile::kFromStart));
}

TEST(XFile, PositionModes) {
  TempFolder tmp;
  XFile f(tmp.file(L"p.bin"));
  f.open(GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, true);
  ASSERT_TRUE(f.write("abcdef", 6, XFile::kFromStart));
  // kFromStart writes XY at offset 0, kAtCurrent continues with Z at offset 2, and kAppend goes to
  // the end, so abcdef becomes XYZdef!.
  ASSERT_TRUE(f.write("XY", 2, XFile::kFromStart));
  ASSERT_TRUE(f.write("Z", 1, XFile::kAtCurrent));
  ASSERT_TRUE(f.write("!", 1, XFile::kAppend));
  f.close();
  EXPECT_EQ(read_file_bytes(tmp.file(L"p.bin")), "XYZdef!");
}

TEST(XFile, PathsFromTheLongPathLimitOpen) {
  TempFolder tmp;
  // The folder grows past 280 characters, beyond both the 248-character folder and 260-character
  // file limits, so every call below gets an over-long path.
  std::wstring folder = tmp.path();
  while (folder.size() < 280) folder += L"deep-folder-name\\";
  ASSERT_TRUE(create_directory_tree(folder));
  const std::wstring path = folder + L"track.flac";
  XFile f(path);
  f.open(GENERIC_WRITE, CREATE_NEW, true);
  ASSERT_TRUE(f.is_open());
  ASSERT_TRUE(f.write("x", 1, XFile::kFromStart));
  f.close();
  EXPECT_TRUE(file_exists(path));
  EXPECT_EQ(read_file_bytes(path), "x");
  EXPECT_TRUE(delete_file(path));
  EXPECT_FALSE(file_exists(path));
}

TEST(LoadWholeFile, MissingExistingAndLocked) {
  TempFolder tmp;
  std::string bytes = "junk";
  // A missing file is not an error: it loads as empty and clears whatever the buffer held.
  EXPECT_TRUE(load_whole_file(tmp.file(L"missing.bin"), bytes));
  EXPECT_TRUE(bytes.empty());

  const auto path = tmp.write(L"a.bin", "hello");
  EXPECT_EQ(read_file_bytes(path), "hello");

  XFile locker(path);
  locker.open(GENERIC_READ, OPEN_EXISTING, false);  // no sharing: others cannot open it
  ASSERT_TRUE(locker.is_open());
  // An existing file that cannot be opened is the failure case.
  EXPECT_FALSE(load_whole_file(path, bytes));
}

TEST(AppendToFile, CreatesThenAppendsAndFailsWithoutItsFolder) {
  TempFolder tmp;
  const std::wstring log = tmp.file(L"log.txt");
  EXPECT_TRUE(append_to_file(log, "one\n"));
  EXPECT_TRUE(append_to_file(log, "two\n"));
  EXPECT_EQ(read_file_bytes(log), "one\ntwo\n");
  // append_to_file creates the file but not its folder.
  EXPECT_FALSE(append_to_file(tmp.file(L"missing\\log.txt"), "x"));
}

TEST(EnvironmentVariable, ValueOrEmpty) {
  const std::wstring long_value(3000, L'v');  // beyond any fixed path buffer
  SetEnvironmentVariableW(L"TD_TEST_VARIABLE", long_value.c_str());
  EXPECT_EQ(environment_variable(L"TD_TEST_VARIABLE"), long_value);
  // A removed variable must read as an empty string.
  SetEnvironmentVariableW(L"TD_TEST_VARIABLE", nullptr);
  EXPECT_EQ(environment_variable(L"TD_TEST_VARIABLE"), L"");
}

TEST(XFile, TransfersBeyondTwoGigabytesInChunks) {
  TempFolder tmp;
  // 2^31 + 4099 bytes, more than a signed 32-bit count holds; the markers at the first byte, on
  // both sides of 2^31 and at the last byte catch a chunk placed at the wrong offset.
  const std::uint64_t size = 0x80000000ull + 4096 + 3;
  auto* data = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(data, nullptr);
  data[0] = 1;
  data[0x7FFFFFFF] = 2;
  data[0x80000000] = 3;
  data[size - 1] = 4;
  XFile f(tmp.file(L"big.bin"));
  f.open(GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, true);
  ASSERT_TRUE(f.write(data, size, XFile::kFromStart));
  EXPECT_EQ(f.size(), size);
  // Zeroing the buffer makes the checked markers come from the read, not from the write.
  std::fill(data, data + size, std::uint8_t{0});
  f.seek(0, FILE_BEGIN);
  EXPECT_EQ(f.read(data, size + 100), size);  // asks past the end: gets the file
  EXPECT_EQ(data[0], 1);
  EXPECT_EQ(data[0x7FFFFFFF], 2);
  EXPECT_EQ(data[0x80000000], 3);
  EXPECT_EQ(data[size - 1], 4);
  VirtualFree(data, 0, MEM_RELEASE);
}

TEST(LineReaders, Utf16ViewAndFile) {
  TempFolder tmp;
  // The length is given because the bytes contain NULs, which would otherwise end the literal
  // early.
  const std::string utf16("\xFF\xFE" "a\0\r\0\n\0b\0\r\0c\0\n\0", 16);
  const auto path = tmp.write(L"u16.txt", utf16);
  std::vector<std::wstring> expected{L"a", L"b", L"c"};

  XFileView view(path);
  ASSERT_TRUE(view.map());
  std::vector<std::wstring> lines;
  std::wstring line;
  while (read_line_utf16(view, line)) lines.push_back(line);
  EXPECT_EQ(lines, expected);

  XFile f(path);
  // In read_line the third argument selects UTF-16; in byte mode below, the fourth is true for
  // UTF-8 text and false for ANSI.
  f.open(GENERIC_READ, OPEN_EXISTING, true);
  lines.clear();
  while (read_line(f, line, true, false)) lines.push_back(line);
  EXPECT_EQ(lines, expected);
}

TEST(LineReaders, FileReaderLeavesTheFilePointerRightAfterTheLine) {
  TempFolder tmp;
  const std::string long_line(70000, 'x');  // beyond every read-ahead block
  // A lone CR ends the first line; reading two bytes directly afterwards proves the reader left
  // the file pointer just after that CR, not at the end of its read-ahead.
  const auto path = tmp.write(L"lines.txt", "ab\rcd\r\n" + long_line + "\nrest");
  XFile f(path);
  f.open(GENERIC_READ, OPEN_EXISTING, true);
  std::wstring line;
  ASSERT_TRUE(read_line(f, line, false, true));
  EXPECT_EQ(line, L"ab");
  char next[2] = {};
  ASSERT_EQ(f.read(next, 2), 2u);
  EXPECT_EQ(std::string(next, 2), "cd");
  ASSERT_TRUE(read_line(f, line, false, true));
  EXPECT_EQ(line, L"") << "the CR LF after cd";
  ASSERT_TRUE(read_line(f, line, false, true));
  EXPECT_EQ(line, std::wstring(long_line.begin(), long_line.end()));
  ASSERT_TRUE(read_line(f, line, false, true));
  EXPECT_EQ(line, L"rest");
  EXPECT_FALSE(read_line(f, line, false, true));
}

TEST(LineReaders, ByteModeUtf8AndAnsi) {
  TempFolder tmp;
  // The UTF-8 mark is dropped and the two-byte sequence becomes one character.
  const auto path = tmp.write(L"u8.txt", "\xEF\xBB\xBF" "caf\xC3\xA9\rx\r\n");
  XFile f(path);
  f.open(GENERIC_READ, OPEN_EXISTING, true);
  std::wstring line;
  ASSERT_TRUE(read_line(f, line, false, true));
  EXPECT_EQ(line, L"caf\xE9");
  ASSERT_TRUE(read_line(f, line, false, true));
  EXPECT_EQ(line, L"x");
  EXPECT_FALSE(read_line(f, line, false, true));

  const auto ansi = tmp.write(L"ansi.txt", "caf\xE9\n");
  XFile g(ansi);
  g.open(GENERIC_READ, OPEN_EXISTING, true);
  ASSERT_TRUE(read_line(g, line, false, false));
  EXPECT_EQ(line, L"caf\xE9");  // the test prefix's ANSI code page is 1252
}

TEST(XFileView, EmptyFileMapsWithNoView) {
  TempFolder tmp;
  XFileView view(tmp.write(L"empty.bin", ""));
  ASSERT_TRUE(view.map());
  // An empty file maps with length zero and yields no lines; only a missing file fails to map.
  EXPECT_EQ(view.length(), 0u);
  std::wstring line;
  EXPECT_FALSE(read_line_utf16(view, line));
  XFileView missing(tmp.file(L"none.bin"));
  EXPECT_FALSE(missing.map());
}

TEST(SafeRewrite, ReplacesTheFileOnlyWhenCommitted) {
  TempFolder tmp;
  const auto path = tmp.write(L"cache.bin", "old");
  {
    XSafeRewriteFile w;
    ASSERT_TRUE(w.begin(path));
    ASSERT_TRUE(w.file.write("half", 4, XFile::kAtCurrent));
  }  // not committed
  EXPECT_EQ(read_file_bytes(path), "old");
  // The abandoned temporary file is gone as well: only cache.bin remains.
  EXPECT_EQ(count_folder_entries(tmp.path()), 1u);

  XSafeRewriteFile w;
  ASSERT_TRUE(w.begin(path));
  // Writes go to a temporary file beside the target, which end renames over the target when commit
  // is set.
  EXPECT_NE(w.file.path.find(L".rewrite.tmp"), std::wstring::npos);
  ASSERT_TRUE(w.file.write("new", 3, XFile::kAtCurrent));
  w.commit = true;
  EXPECT_TRUE(w.end());
  EXPECT_EQ(read_file_bytes(path), "new");
  EXPECT_EQ(count_folder_entries(tmp.path()), 1u);
}

TEST(SafeRewrite, GivesUpAfterTenFailedRenames) {
  TempFolder tmp;
  const auto path = tmp.write(L"cache.bin", "old");
  XFile holder(path);  // held without delete sharing: it cannot be replaced
  holder.open(GENERIC_READ, OPEN_EXISTING, true);
  ASSERT_TRUE(holder.is_open());

  XSafeRewriteFile w;
  ASSERT_TRUE(w.begin(path));
  ASSERT_TRUE(w.file.write("new", 3, XFile::kAtCurrent));
  w.commit = true;
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(w.end());
  const ULONGLONG took = GetTickCount64() - start;
  EXPECT_GE(took, 400u);  // nine pauses of 50 ms between ten attempts
  holder.close();
  // A failed commit keeps the old content and removes its temporary file.
  EXPECT_EQ(read_file_bytes(path), "old");
  EXPECT_EQ(count_folder_entries(tmp.path()), 1u);
}

TEST(SafeRewrite, TemporaryFilesLeftByAnEarlierWriterGoAtTheNextSave) {
  TempFolder tmp;
  const auto path = tmp.write(L"cache.bin", "old");
  // safe_rewrite_temp_name builds the temporary name from the target path, a 16-byte identifier
  // and a retry number, so the test can plant files as an earlier writer would.
  const unsigned char guid[16] = {0xA0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::wstring stale = tmp.write(file_part(safe_rewrite_temp_name(path, guid, 0)), std::string(4096, 'x'));
  const std::wstring stale_retry = tmp.write(file_part(safe_rewrite_temp_name(path, guid, 3)), "x");
  const std::wstring live = tmp.write(file_part(safe_rewrite_temp_name(path, guid, 4)), "being written");
  const std::wstring other_file = tmp.write(file_part(safe_rewrite_temp_name(tmp.file(L"other.bin"), guid, 0)), "x");
  // This name has the temporary suffix but was not built by safe_rewrite_temp_name, so it must be
  // kept.
  const std::wstring not_ours = tmp.write(L"cache.bin.notes.rewrite.tmp", "x");
  XFile writer(live);  // another writer's, still open
  writer.open(GENERIC_WRITE, OPEN_EXISTING, true);
  ASSERT_TRUE(writer.is_open());

  XSafeRewriteFile w;
  ASSERT_TRUE(w.begin(path));
  ASSERT_TRUE(w.file.write("new", 3, XFile::kAtCurrent));
  w.commit = true;
  EXPECT_TRUE(w.end());
  // Only this target's temporaries that nobody holds open are removed; the open one, another
  // target's and the foreign name stay.
  EXPECT_EQ(read_file_bytes(path), "new");
  EXPECT_FALSE(file_exists(stale));
  EXPECT_FALSE(file_exists(stale_retry));
  EXPECT_TRUE(file_exists(live));
  EXPECT_TRUE(file_exists(other_file));
  EXPECT_TRUE(file_exists(not_ours));
}

TEST(FileOps, DeleteReadOnlyAndChangeAttributes) {
  TempFolder tmp;
  const auto path = tmp.write(L"ro.flac", "x");
  ASSERT_TRUE(change_attributes(path, FILE_ATTRIBUTE_READONLY, 0));
  EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);
  // delete_file removes a read-only file.
  EXPECT_TRUE(delete_file(path));
  EXPECT_FALSE(file_exists(path));
  // Both calls fail once the file is gone.
  EXPECT_FALSE(change_attributes(path, 0, 0));
  EXPECT_FALSE(delete_file(path));
}

TEST(FileOps, ExistsForFilesFoldersAndDrives) {
  TempFolder tmp;
  EXPECT_FALSE(file_exists(L""));
  EXPECT_TRUE(file_exists(tmp.path()));  // trailing backslash stripped
  // A drive letter counts as existing, with or without its backslash.
  EXPECT_TRUE(file_exists(L"C:"));
  EXPECT_TRUE(file_exists(L"C:\\"));
  EXPECT_FALSE(file_exists(tmp.file(L"nothing")));
}

TEST(FileOps, CreateDirectoryTreeAndMove) {
  TempFolder tmp;
  const std::wstring deep = tmp.file(L"a\\b\\c");
  EXPECT_TRUE(create_directory_tree(deep));
  EXPECT_TRUE(create_directory_tree(deep + L"\\"));  // existing is fine
  EXPECT_TRUE(file_exists(deep));
  const auto file = tmp.write(L"f.txt", "1");
  EXPECT_FALSE(create_directory_tree(file + L"\\sub"));  // a file is in the way
  const auto other = tmp.write(L"g.txt", "2");
  // move_file replaces an existing target.
  EXPECT_TRUE(move_file(file, other));
  EXPECT_EQ(read_file_bytes(other), "1");
  // An empty source fails.
  EXPECT_FALSE(move_file(L"", other));
}

TEST(DirectoryIterator, SkipsDotsAndFiltersFolders) {
  TempFolder tmp;
  create_directory_tree(tmp.file(L"sub1"));
  create_directory_tree(tmp.file(L"sub2"));
  tmp.write(L"x.flac", "");
  std::set<std::wstring> all, dirs;
  // Passing true keeps only folders; the . and .. entries never appear.
  XDirectoryIterator a(tmp.path() + L"*", false);
  while (a.next()) all.insert(a.full_path());
  XDirectoryIterator d(tmp.path() + L"*", true);
  while (d.next()) dirs.insert(d.full_path());
  EXPECT_EQ(all, (std::set<std::wstring>{tmp.file(L"sub1"), tmp.file(L"sub2"), tmp.file(L"x.flac")}));
  EXPECT_EQ(dirs, (std::set<std::wstring>{tmp.file(L"sub1"), tmp.file(L"sub2")}));
  XDirectoryIterator none(tmp.path() + L"nothing\\*", false);
  // A pattern in a missing folder yields no entries.
  EXPECT_FALSE(none.next());
}

TEST(KnownFolders, PlatformAnswersAndOverride) {
  const std::wstring appdata = get_folder(kCsidlAppData);
  ASSERT_FALSE(appdata.empty());
  EXPECT_EQ(appdata.back(), L'\\');
  EXPECT_NE(appdata, L"C:\\Error\\");
  EXPECT_EQ(get_folder(kCsidlWindows).back(), L'\\');
  set_appdata_folder_override(L"D:\\private");
  EXPECT_EQ(get_folder(kCsidlAppData), L"D:\\private\\");
  wchar_t inherited[MAX_PATH] = {};  // what a child process (the scanner) finds
  // The override is also published in TALLYDISC_APPDATA with its trailing backslash, and the
  // variable is removed when the override is cleared.
  GetEnvironmentVariableW(L"TALLYDISC_APPDATA", inherited, MAX_PATH);
  EXPECT_STREQ(inherited, L"D:\\private\\");
  set_appdata_folder_override(L"");
  EXPECT_EQ(get_folder(kCsidlAppData), appdata);
  EXPECT_EQ(GetEnvironmentVariableW(L"TALLYDISC_APPDATA", inherited, MAX_PATH), 0u);
}
