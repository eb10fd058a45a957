/*
 * Turns chosen albums from a shared fixture into report text lines for each category, and encodes
 * lines as a report file. The fixture holds albums, a file table, index records and corrupted
 * positions. The expected text is compared after joined marks each line's end. The cases cover
 * album lines with disc IDs, pairing of lines with paths, track lists sorted by number,
 * cannot-check messages, the corrupted tracks section and the UTF-16 bytes.
 */
#include "ui/report_lines.h"

#include <gtest/gtest.h>

#include "ui/album_categories.h"
#include "ui/list_fixture.h"
#include "ui/report_text.h"

namespace {
// Each line ends in '|', so trailing spaces and empty lines stay visible in the expected strings.
std::wstring joined(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const auto& line : lines) text += line + L"|\n";
  return text;
}

TrackRecord track(std::int32_t number, std::int32_t file_name_index) {
  TrackRecord t;
  t.track_number = number;
  t.file_name_index = file_name_index;
  return t;
}

// Files 10 to 12 are reached by the third album's tracks through their positions in the file
// table; files 20 and 21 are reached through the index records.
ListFixture report_fixture() {
  ListFixture f;
  f.add_file(10, L"C:\\f\\a.flac");
  f.add_file(11, L"C:\\f\\b.flac");
  f.add_file(12, L"C:\\f\\c.flac");
  f.add_file(20, L"C:\\bad\\x.flac");
  f.add_file(21, L"C:\\bad\\y.flac");

  AlbumRecord& lines = f.add(L"Artist A", L"First", L"a");
  // Two disc IDs joined by '#'; the expected line shows them split and separated by two spaces.
  lines.disc_id = L"002-0000a1b2-00035c1e-1a0b9c04#002-0000a1b3-00035c1f-1a0b9c05";
  // Lines pair with paths by position. The empty line and the fourth line, which has no path
  // beside it, are absent from the expected output.
  lines.lines = {L"Track 1: Tallydisc Verified Confidence 5, Pressing Offset +0 [TDv2 CRC 0A1B2C3D]", L"",
                 L"Track 3: Track InAccurate", L"Track 4: no path beside it"};
  lines.paths = {L"C:\\m\\1.flac", L"C:\\m\\2.flac", L"C:\\m\\3.flac"};

  AlbumRecord& paths = f.add(L"", L"Untitled", L"u");
  paths.paths = {L"C:\\u\\1.flac", L"C:\\u\\2.flac"};

  AlbumRecord& tracks = f.add(L"Solo", L"Tracks", L"s");
  tracks.disc_id = L"001-00000001-00000002-00000003";
  // The tracks are out of order, track 0 carries no number, and index 99 is past the file table.
  // The output is sorted 0, 1, 3, and the track pointing at index 99 is dropped.
  tracks.tracks = {track(3, 2), track(0, 0), track(2, 99), track(1, 1)};

  f.add(L"Band", L"Live", L"b").message = L"Cannot Check: Not Lossless CD Quality";
  f.add(L"", L"", L"e").message = L"Cannot Check: Incomplete Album";
  f.add(L"X", L"Y", L"x");

  f.add_index_record(20);
  f.add_index_record(21);
  f.add_index_record(99);
  // Positions into the index records, including 7, which is past the three records, and 2, whose
  // record names a file the table does not hold.
  f.corrupted = {1, 7, 0, 2};
  return f;
}
}  // namespace

TEST(ReportLines, AlbumLinesAndTheThreeFormsOfTrackLines) {
  const ListFixture f = report_fixture();
  const std::wstring expected =
      L"Artist A - First   [Tallydisc DiscIDs: 002-0000a1b2-00035c1e-1a0b9c04  002-0000a1b3-00035c1f-1a0b9c05]|\n"
      L"  Track 1: Tallydisc Verified Confidence 5, Pressing Offset +0 [TDv2 CRC 0A1B2C3D]  C:\\m\\1.flac|\n"
      L"  Track 3: Track InAccurate  C:\\m\\3.flac|\n"
      L"|\n"
      L"Untitled   |\n"
      L"  C:\\u\\1.flac|\n"
      L"  C:\\u\\2.flac|\n"
      L"|\n"
      L"Solo - Tracks   [Tallydisc DiscIDs: 001-00000001-00000002-00000003]|\n"
      L"  C:\\f\\a.flac|\n"
      L"  Track 1: C:\\f\\b.flac|\n"
      L"  Track 3: C:\\f\\c.flac|\n"
      L"|\n";
  EXPECT_EQ(joined(report_lines(f.data(), category::kAccurate, std::vector<std::size_t>{0, 1, 2})), expected);
  // An empty selection gives no lines at all, not even a blank one.
  EXPECT_TRUE(report_lines(f.data(), category::kAccurate, std::vector<std::size_t>{}).empty());
}

TEST(ReportLines, CannotCheckTrimsTheLineBeforeTheMessage) {
  const ListFixture f = report_fixture();
  const std::wstring expected =
      L"Band - Live        Cannot Check: Not Lossless CD Quality|\n"
      L"|\n"
      L"Cannot Check: Incomplete Album|\n"
      L"|\n"
      L"X - Y   |\n"
      L"|\n";
  // Album 4, which has no artist or title, shows only its message; album 5, which has no message,
  // keeps its plain line.
  EXPECT_EQ(joined(report_lines(f.data(), category::kCannotCheck, std::vector<std::size_t>{3, 4, 5})), expected);
  // Other categories keep the line as it is and show no message.
  EXPECT_EQ(report_album_line(f.albums[3], category::kTotal), L"Band - Live   ");
}

TEST(ReportLines, CorruptedTracksListTheFilesFound) {
  const ListFixture f = report_fixture();
  // These lines come from the corrupted list and not from the chosen album: y comes before x
  // because position 1 comes before position 0 in that list.
  EXPECT_EQ(joined(report_lines(f.data(), category::kCorrupted, std::vector<std::size_t>{0})),
            L"Corrupted Tracks|\n|\n|\nC:\\bad\\y.flac|\nC:\\bad\\x.flac|\n");
}

TEST(ReportFile, Utf16WithByteOrderMarkAndCrLf) {
  const std::string bytes = report_file_bytes({L"A\u00E9", L"", L"\xD83C\xDFB5"});
  // 22 bytes: the 2-byte BOM, 8 for "A", "é" and CRLF, 4 for the empty line, and 8 for the
  // surrogate pair plus CRLF. The length is given because of the embedded zeros.
  EXPECT_EQ(bytes, std::string("\xFF\xFE" "A\0\xE9\0\r\0\n\0" "\r\0\n\0" "\x3C\xD8\xB5\xDF\r\0\n\0", 22));
  // No lines gives the BOM alone.
  EXPECT_EQ(report_file_bytes({}), std::string("\xFF\xFE"));
}
