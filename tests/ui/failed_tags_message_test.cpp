/*
 * Checks failed_tags_message against a table of failed jobs and the exact text each must give. The
 * cases expect empty text when nothing failed and a count line otherwise. Each distinct path is
 * expected once, with its first reason on one line and cut to 100 characters. Long paths are
 * expected to keep their start and end, and past four files the rest are only counted.
 */
#include "ui/failed_tags_message.h"

#include <gtest/gtest.h>

namespace {
// Builds `files` jobs for C:\M\1.flac upward, each failing with the single reason "gone".
std::vector<FailedTagJob> numbered(int files) {
  std::vector<FailedTagJob> jobs;
  for (int i = 1; i <= files; ++i) jobs.push_back({L"C:\\M\\" + std::to_wstring(i) + L".flac", {L"gone"}});
  return jobs;
}

// The text expected for the first `files` of those jobs: a blank line, the path, then the reason
// indented by four spaces.
std::wstring listed(int files) {
  std::wstring text;
  for (int i = 1; i <= files; ++i) text += L"\n\nC:\\M\\" + std::to_wstring(i) + L".flac\n    gone";
  return text;
}
}  // namespace

TEST(FailedTagsMessage, NamesTheFilesWithTheirReasonsWithinBounds) {
  // Its first 30 characters, "..." and its last 57: 90 in all.
  const std::wstring long_path = L"C:\\Music\\" + std::wstring(21, L'a') + std::wstring(33, L'b') + L"\\" +
                                 std::wstring(48, L'c') + L"\\07.flac";
  // The path is 9 + 21 + 33 + 1 + 48 + 8 characters, so the cut to 30 + "..." + 57 drops exactly
  // the 33 b's and keeps the backslash before the c's.
  ASSERT_EQ(long_path.size(), 120u);
  const std::wstring short_path =
      L"C:\\Music\\" + std::wstring(21, L'a') + L"...\\" + std::wstring(48, L'c') + L"\\07.flac";
  const struct {
    const char* name;
    std::vector<FailedTagJob> failed;
    std::wstring expected;
  } cases[] = {
      {"nothing failed", {}, L""},
      {"one file without a reason",
       {{L"C:\\A\\01.flac", {}}},
       L"Tags could not be written to 1 file:\n\nC:\\A\\01.flac"},
      {"the first reason only, on one line",
       {{L"C:\\A\\01.flac", {L"Could not open\r\nthe file", L"Tag update failed"}}},
       L"Tags could not be written to 1 file:\n\nC:\\A\\01.flac\n    Could not open  the file"},
      {"a long reason is cut",
       {{L"C:\\A\\01.flac", {std::wstring(300, L'x')}}},
       L"Tags could not be written to 1 file:\n\nC:\\A\\01.flac\n    " + std::wstring(97, L'x') + L"..."},
      {"a long path keeps its start and its end", {{long_path, {L"gone"}}},
       L"Tags could not be written to 1 file:\n\n" + short_path + L"\n    gone"},
      {"a file failing in two jobs is named once",
       {{L"C:\\A\\01.flac", {L"gone"}}, {L"C:\\A\\02.flac", {L"locked"}}, {L"C:\\A\\01.flac", {L"gone"}}},
       L"Tags could not be written to 2 files:\n\nC:\\A\\01.flac\n    gone\n\nC:\\A\\02.flac\n    locked"},
      {"four files are all named", numbered(4), L"Tags could not be written to 4 files:" + listed(4)},
      {"the fifth is counted", numbered(5),
       L"Tags could not be written to 5 files:" + listed(4) + L"\n\n... and 1 more file."},
      {"hundreds are counted", numbered(300),
       L"Tags could not be written to 300 files:" + listed(4) + L"\n\n... and 296 more files."},
  };
  // The case name is streamed into a failure so a mismatch says which case it was.
  for (const auto& c : cases) EXPECT_EQ(failed_tags_message(c.failed), c.expected) << c.name;
}
