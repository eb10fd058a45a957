/*
 * Tests the pure text rules beneath the file code without touching the file system. It covers when
 * a path gets the long-path prefix, how a path splits into folder, file and extension, UTF-8
 * conversion and ASCII-only case folding, and line splitting over in-memory UTF-16 and byte
 * sources. It also covers folder fallbacks built from injected shell answers and splitting text at
 * a multi-character separator.
 */
#include "base/path_rules.h"

#include <gtest/gtest.h>

#include "base/folder_fallbacks.h"
#include "base/line_rules.h"
#include "base/split_text.h"
#include "base/text_convert.h"

namespace {
std::wstring path_of_length(std::size_t n) {
  std::wstring p = L"C:\\";
  while (p.size() < n) p += L'a';
  return p;
}
}  // namespace

TEST(LongPath, PrefixStartsAtTheLimit) {
  // A 259-character file path stays as it is and a 260-character one gets \\?\; folder paths
  // switch earlier, between 247 and 248.
  EXPECT_EQ(make_long_path(path_of_length(259), kLongPathLimitFile), path_of_length(259));
  EXPECT_EQ(make_long_path(path_of_length(260), kLongPathLimitFile), L"\\\\?\\" + path_of_length(260));
  EXPECT_EQ(make_long_path(path_of_length(247), kLongPathLimitDirectory), path_of_length(247));
  EXPECT_EQ(make_long_path(path_of_length(248), kLongPathLimitDirectory), L"\\\\?\\" + path_of_length(248));
}

TEST(LongPath, NetworkPathsGetTheirOwnPrefixAndPrefixedPathsNone) {
  const std::wstring share = L"\\\\server\\share\\";
  const std::wstring long_unc = share + std::wstring(400, L'x');
  const std::wstring short_unc = share + std::wstring(200, L'x');
  const struct {
    std::wstring path;
    std::size_t limit;
    std::wstring expected;
  } cases[] = {
      {long_unc, kLongPathLimitFile, L"\\\\?\\UNC\\" + long_unc.substr(2)},
      {long_unc, kLongPathLimitDirectory, L"\\\\?\\UNC\\" + long_unc.substr(2)},
      {short_unc, kLongPathLimitFile, short_unc},
      {L"\\\\?\\" + path_of_length(400), kLongPathLimitDirectory, L"\\\\?\\" + path_of_length(400)},
      {L"\\\\?\\UNC\\" + long_unc.substr(2), kLongPathLimitFile, L"\\\\?\\UNC\\" + long_unc.substr(2)},
      {L"\\\\.\\pipe\\" + std::wstring(300, L'p'), kLongPathLimitFile, L"\\\\.\\pipe\\" + std::wstring(300, L'p')},
  };
  for (const auto& c : cases) EXPECT_EQ(make_long_path(c.path, c.limit), c.expected) << c.path.substr(0, 20);
}

TEST(PathParts, SplitsAtTheLastBackslash) {
  struct Case { const wchar_t* path; const wchar_t* file; const wchar_t* dir; const wchar_t* ext; };
  // The extension comes from the file part only: a dot in a folder name is ignored, a name without
  // a dot gives ".", and a leading dot makes the whole name the extension.
  const Case cases[] = {
      {L"C:\\Music\\a.flac", L"a.flac", L"C:\\Music\\", L".flac"},
      {L"C:\\Music\\a.b\\noext", L"noext", L"C:\\Music\\a.b\\", L"."},
      {L"C:\\Music\\archive.tar.gz", L"archive.tar.gz", L"C:\\Music\\", L".gz"},
      {L"C:\\Music\\.hidden", L".hidden", L"C:\\Music\\", L".hidden"},
      {L"name", L"name", L"", L"."},
      {L"C:\\Music\\", L"", L"C:\\Music\\", L"."},
      {L"x.FLAC", L"x.FLAC", L"", L".FLAC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file_part(c.path), c.file) << c.path;
    EXPECT_EQ(directory_part(c.path), c.dir) << c.path;
    EXPECT_EQ(extension(c.path), c.ext) << c.path;
  }
  // add_trailing_backslash adds one only when it is missing.
  EXPECT_EQ(add_trailing_backslash(L"C:\\x"), L"C:\\x\\");
  EXPECT_EQ(add_trailing_backslash(L"C:\\x\\"), L"C:\\x\\");
}

TEST(TextConvert, Utf8RoundTripAndRepair) {
  const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5";  // A é € 🎵
  const std::wstring wide = utf8_to_wide(text);
  ASSERT_EQ(wide.size(), 5u);  // the note takes a surrogate pair
  EXPECT_EQ(static_cast<unsigned>(wide[3]), 0xD83Cu);
  EXPECT_EQ(wide_to_utf8(wide), text);
  // Truncated and overlong sequences become U+FFFD; the next byte is kept.
  EXPECT_EQ(utf8_to_wide("\xE2\x82" "b"), std::wstring(L"\xFFFD") + L"b");
  EXPECT_EQ(utf8_to_wide("\xC0\xAF"), std::wstring(L"\xFFFD"));
  EXPECT_TRUE(equals_ascii_nocase(L".FLAC", L".flac"));
  EXPECT_FALSE(equals_ascii_nocase(L"\xC9", L"\xE9"));  // only ASCII folds
}

namespace {
std::vector<std::wstring> utf16_lines(const std::u16string& text) {
  std::string bytes;
  for (char16_t u : text) {
    // Low byte first, the little-endian order the UTF-16 source reads.
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  std::uint64_t pos = 0;
  MemoryUtf16Source src{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), pos};
  std::vector<std::wstring> lines;
  std::u16string line;
  while (read_utf16_units_line(src, line)) lines.push_back(units_to_wide(line));
  return lines;
}
std::vector<std::string> byte_lines(const std::string& bytes, bool utf8) {
  std::uint64_t pos = 0;
  MemoryByteSource src{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), pos};
  std::vector<std::string> lines;
  std::string line;
  while (read_byte_units_line(src, line, utf8)) lines.push_back(line);
  return lines;
}
}  // namespace

TEST(LineRules, Utf16LineEndsAndByteOrderMark) {
  // CR LF, a lone CR and a lone LF each end a line; a leading mark is dropped, and the empty line
  // between two LFs is kept.
  EXPECT_EQ(utf16_lines(u"\uFEFFa\r\nb\rc\n"), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(utf16_lines(u"a\n\nb"), (std::vector<std::wstring>{L"a", L"", L"b"}));
  // A mark at the start of any line is dropped, while one elsewhere in a line stays.
  EXPECT_EQ(utf16_lines(u"x\r\n\uFEFFy\uFEFF"), (std::vector<std::wstring>{L"x", L"y\xFEFF"}));
  // Empty input gives no lines, not one empty line.
  EXPECT_TRUE(utf16_lines(u"").empty());
}

TEST(LineRules, ByteLinesDropNulsAndUtf8Mark) {
  EXPECT_EQ(byte_lines("\xEF\xBB\xBF" "a\r\nb\rc\n", true), (std::vector<std::string>{"a", "b", "c"}));
  // Outside UTF-8 mode the mark's bytes are ordinary text.
  EXPECT_EQ(byte_lines("\xEF\xBB\xBF" "a", false), (std::vector<std::string>{"\xEF\xBB\xBF" "a"}));
  // NUL bytes vanish from a line, and LF followed by CR counts as two line ends, giving one empty
  // line.
  EXPECT_EQ(byte_lines(std::string("a\0b\n\r", 5), true), (std::vector<std::string>{"ab", ""}));
}

TEST(KnownFolders, FallbacksWhenTheShellKnowsNothing) {
  // Fake shell answers: one function per folder code and one for the Windows folder, where an
  // empty string means no answer.
  auto sources = [](std::wstring documents, std::wstring appdata, std::wstring windows) {
    return FolderSources{[=](int csidl) {
                           if (csidl == kCsidlPersonal) return documents;
                           if (csidl == kCsidlAppData) return appdata;
                           return std::wstring();
                         },
                         [=] { return windows; }};
  };
  EXPECT_EQ(resolve_folder(kCsidlAppData, sources(L"C:\\U\\me\\Documents", L"C:\\U\\me\\AppData\\Roaming", L"")),
            L"C:\\U\\me\\AppData\\Roaming\\");
  // Without an AppData answer, Application Data is placed beside the Documents folder, under its
  // parent.
  EXPECT_EQ(resolve_folder(kCsidlAppData, sources(L"C:\\U\\me\\Documents", L"", L"")),
            L"C:\\U\\me\\Application Data\\");
  // With nothing to derive from, the result is C:\Error\.
  EXPECT_EQ(resolve_folder(kCsidlAppData, sources(L"", L"", L"")), L"C:\\Error\\");
  EXPECT_EQ(resolve_folder(kCsidlMyMusic, sources(L"C:\\U\\me\\Documents", L"", L"")),
            L"C:\\U\\me\\Documents\\My Music\\");
  EXPECT_EQ(resolve_folder(kCsidlMyMusic, sources(L"", L"", L"")), L"C:\\Error\\");
  EXPECT_EQ(resolve_folder(kCsidlWindows, sources(L"", L"", L"C:\\windows")), L"C:\\windows\\");
  EXPECT_EQ(resolve_folder(kCsidlWindows, sources(L"", L"", L"")), L"C:\\Error\\");
  // An answer of just a backslash gives an empty string, not C:\Error\.
  EXPECT_EQ(resolve_folder(kCsidlAppData, sources(L"", L"\\", L"")), L"");
}

TEST(SplitText, PiecesBetweenSeparatorsEmptyOnesKept) {
  using Pieces = std::vector<std::wstring>;
  const struct {
    const wchar_t* text;
    const wchar_t* separator;
    Pieces pieces;
  } cases[] = {
      {L"a;b;c", L";", Pieces{L"a", L"b", L"c"}},
      {L"a;;b;", L";", Pieces{L"a", L"", L"b", L""}},
      {L"", L";", Pieces{L""}},
      {L"1{_; _}2{_; _}", L"{_; _}", Pieces{L"1", L"2", L""}},
      {L"{_;x{_; _}y", L"{_; _}", Pieces{L"{_;x", L"y"}},  // a partial separator is text
  };
  // Every separator ends a piece, so a trailing separator adds a final empty piece and empty text
  // gives one empty piece.
  for (const auto& c : cases) EXPECT_EQ(split_text(c.text, c.separator), c.pieces) << c.text;
}
