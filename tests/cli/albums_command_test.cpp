// The albums command over index files written into a private data folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/byte_order.h"
#include "base/file_ops.h"
#include "library/index_files.h"
#include "base/text_convert.h"
#include "support/paths.h"
#include "support/temp_folder.h"

#include "cli_run.h"

namespace {
// A 24-bit bottom-up BMP of one colour.
std::string bmp(int w, int h) {
  // Rows are padded to a multiple of 4 bytes. Width 200 gives 600 bytes, already a multiple; width
  // 3 would give 9, rounded up to 12.
  const int row = (w * 3 + 3) / 4 * 4;
  std::string out = "BM";
  // The file size is the 54 header bytes plus every padded row.
  append_le<std::uint32_t>(out, static_cast<std::uint32_t>(54 + row * h));
  append_le<std::uint32_t>(out, 0);
  // Pixel data starts at 54: a 14-byte file header followed by the 40-byte info header.
  append_le<std::uint32_t>(out, 54);
  append_le<std::uint32_t>(out, 40);
  append_le<std::int32_t>(out, w);
  // A positive height stores rows bottom-up.
  append_le<std::int32_t>(out, h);
  append_le<std::uint16_t>(out, 1);
  append_le<std::uint16_t>(out, 24);
  // Compression and the five remaining info-header fields are all zero.
  for (int i = 0; i < 6; ++i) append_le<std::uint32_t>(out, 0);
  // Every pixel byte has the same value, so the picture is one colour.
  out.append(static_cast<std::size_t>(row * h), '\x40');
  return out;
}

IndexedTrack track(std::int32_t id, const std::wstring& path, const std::wstring& artist, const std::wstring& album) {
  IndexedTrack t;
  t.file_id = id;
  t.path = path;
  // These properties mark the track lossless. Album artist and album are the tags that decide its
  // album key.
  t.properties.items = {{L"Audio Quality", L"Lossless", {}}, {L"Sample Count", L"588000", {}}};
  t.tags.items = {{L"album artist", artist, {}}, {L"album", album, {}}};
  return t;
}

std::wstring data_folder_in(const TempFolder& tmp) {
  // The index goes into the Auralith folder below the folder that the tests pass with --data.
  const std::wstring data = tmp.path() + L"Auralith";
  create_directory_tree(data);
  return data;
}
}  // namespace

TEST(AlbumsCommand, PrintsAlbumsInCreationOrderThenCorruptedCount) {
  TempFolder tmp;
  LibraryIndexBuilder builder;
  builder.add(track(1, L"C:\\M\\a\\1.flac", L"The Band", L"First"));
  IndexedTrack covered = track(2, L"C:\\M\\b\\1.flac", L"Other", L"Second \x00C9t\x00E9");
  covered.art = bmp(200, 100);
  builder.add(covered);
  builder.add(track(3, L"C:\\M\\a\\2.flac", L"The Band", L"First"));
  IndexedTrack broken = track(4, L"C:\\M\\a\\3.flac", L"The Band", L"First");
  // State 1 marks the file corrupted. It is counted in "corrupted=1" instead of in the album, so
  // "First" keeps tracks=2 from files 1 and 3.
  broken.state = 1;
  builder.add(broken);
  ASSERT_TRUE(write_index_files(data_folder_in(tmp), builder.files()));

  const CliRun run = run_cli(L"albums --data " + quoted(tmp), tmp);
  EXPECT_EQ(run.exit_code, 0u) << run.err;
  // Keys drop "The" and fold accents, while titles print in UTF-8. The 200x100 cover appears
  // bounded to 100x50 when no thumbnail size is given.
  EXPECT_EQ(run.out,
            "band-first-c:\\m\\a\\-.flac\tThe Band\tFirst\ttracks=2\tcover=none\n"
            "other-secondete-c:\\m\\b\\-.flac\tOther\tSecond \xC3\x89t\xC3\xA9\ttracks=1\tcover=100x50\n"
            "corrupted=1\n");

  // The global option before the command means the same.
  const CliRun global = run_cli(L"--data " + quoted(tmp) + L" albums --thumbnail 40", tmp);
  // With --thumbnail 40 the same cover is bounded to 40x20, keeping its 2:1 shape.
  EXPECT_NE(global.out.find("cover=40x20"), std::string::npos) << global.out;
}

TEST(AlbumsCommand, AnInconsistentIndexExitsWithTheIndexMessage) {
  TempFolder tmp;
  LibraryIndexBuilder builder;
  builder.add(track(1, L"C:\\M\\a\\1.flac", L"A", L"B"));
  // An index entry pointing 1 MiB away makes the index inconsistent. The command must then exit
  // with 2, give the index message and write nothing to standard output.
  builder.file_index[0].set_entry(1 << 20, 0, 0);
  ASSERT_TRUE(write_index_files(data_folder_in(tmp), builder.files()));
  const CliRun run = run_cli(L"albums --data " + quoted(tmp), tmp);
  EXPECT_EQ(run.exit_code, 2u);
  EXPECT_NE(run.err.find("Error reading internal indexes, please clear database and try again"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");

  const CliRun usage = run_cli(L"albums --bogus", tmp);
  // An unknown option is a usage error, exit code 1.
  EXPECT_EQ(usage.exit_code, 1u);
}

TEST(AlbumsCommand, AnEmptyDataFolderHasNoAlbumsButNeedsItsMappedFiles) {
  TempFolder tmp;
  // An empty builder still writes the index files, and that yields no albums with exit 0.
  ASSERT_TRUE(write_index_files(data_folder_in(tmp), LibraryIndexBuilder().files()));
  const CliRun empty = run_cli(L"albums --data " + quoted(tmp), tmp);
  EXPECT_EQ(empty.exit_code, 0u) << empty.err;
  EXPECT_EQ(empty.out, "corrupted=0\n");
  TempFolder bare;
  // A folder with no index files at all fails with exit 2 instead of reporting an empty library.
  const CliRun missing = run_cli(L"albums --data " + quoted(bare), bare);
  EXPECT_EQ(missing.exit_code, 2u);
}
