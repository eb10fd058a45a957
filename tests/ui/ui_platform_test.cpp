// The platform's side of the album list's logic: the report file and the
// search's lower-casing through the platform.
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "ui/album_search.h"
#include "ui/platform_lower_case.h"
#include "ui/report_file.h"

TEST(ReportFileWriter, WritesUtf16WithByteOrderMarkAndReplacesTheWholeFile) {
  TempFolder tmp;
  // The file is filled with 100 bytes first. The expected 66 bytes show that the old content is
  // replaced, not overwritten in place.
  const std::wstring path = tmp.write(L"report.txt", std::string(100, 'x'));
  ASSERT_TRUE(write_report_file(path, {L"Corrupted Tracks", L"", L"C:\\a\u00E9.flac"}));
  // 36 bytes is 16 characters at 2 bytes each plus CRLF; 24 bytes is 10 characters plus CRLF.
  const std::string expected("\xFF\xFE"
                             "C\0o\0r\0r\0u\0p\0t\0e\0d\0 \0T\0r\0a\0c\0k\0s\0\r\0\n\0"
                             "\r\0\n\0"
                             "C\0:\0\\\0a\0\xE9\0.\0f\0l\0a\0c\0\r\0\n\0",
                             2 + 36 + 4 + 24);
  EXPECT_EQ(read_file_bytes(path), expected);
}

TEST(ReportFileWriter, FailsWhereNoFileCanBeMade) {
  TempFolder tmp;
  // Both a path into a missing folder and a path that is itself a folder fail.
  EXPECT_FALSE(write_report_file(tmp.file(L"missing\\report.txt"), {L"x"}));
  EXPECT_FALSE(write_report_file(tmp.path(), {L"x"}));
}

TEST(PlatformSearchFolding, LowerCasesBeyondTheTables) {
  const SearchFolding& folding = platform_search_folding();
  AlbumRecord album;
  album.artist = L"\x0414\x0416\x0410\x0417";  // ДЖАЗ
  album.title = L"\x0391\x0398\x0397\x039D\x0391 \u00C9T\u00C9";  // ΑΘΗΝΑ ÉTÉ
  EXPECT_TRUE(AlbumQuery(L"\x0434\x0436\x0430\x0437", folding).matches(album));  // джаз
  // Accented capitals in the title match the plain letters in "ete".
  EXPECT_TRUE(AlbumQuery(L"\x03B1\x03B8\x03B7\x03BD\x03B1 ete", folding).matches(album));  // αθηνα
  // A query whose words span artist and title finds nothing.
  EXPECT_FALSE(AlbumQuery(L"\x0434\x0436\x0430\x0437 ete", folding).matches(album));
}
