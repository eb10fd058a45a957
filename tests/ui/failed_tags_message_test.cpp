#include "ui/failed_tags_message.h"

#include <gtest/gtest.h>

namespace {
std::vector<FailedTagJob> numbered(int files) {
  std::vector<FailedTagJob> jobs;
  for (int i = 1; i <= files; ++i) jobs.push_back({L"C:\\M\\" + std::to_wstring(i) + L".flac", {L"gone"}});
  return jobs;
}

std::wstring listed(int files) {
  std::wstring text;
  for (int i = 1; i <= files; ++i) text += L"\nC:\\M\\" + std::to_wstring(i) + L".flac\n    gone";
  return text;
}
}  // namespace

TEST(FailedTagsMessage, NamesTheFilesWithTheirReasonsWithinBounds) {
  const std::wstring long_reason(400, L'x');
  const struct {
    const char* name;
    std::vector<FailedTagJob> failed;
    std::wstring expected;
  } cases[] = {
      {"nothing failed", {}, L""},
      {"one file without a reason",
       {{L"C:\\A\\01.flac", {}}},
       L"Tags could not be written to 1 file:\n\nC:\\A\\01.flac"},
      {"reasons: two at most, each on one line and cut",
       {{L"C:\\A\\01.flac", {L"Could not read\r\nthe tags", long_reason, L"third"}}},
       L"Tags could not be written to 1 file:\n\nC:\\A\\01.flac\n    Could not read  the tags\n    " +
           std::wstring(157, L'x') + L"..."},
      {"a file failing in two jobs is named once, each reason once",
       {{L"C:\\A\\01.flac", {L"gone"}}, {L"C:\\A\\02.flac", {L"locked"}}, {L"C:\\A\\01.flac", {L"gone", L"late"}}},
       L"Tags could not be written to 2 files:\n\nC:\\A\\01.flac\n    gone\n    late\nC:\\A\\02.flac\n    locked"},
      {"eight files are all named", numbered(8), L"Tags could not be written to 8 files:\n" + listed(8)},
      {"the ninth is counted", numbered(9),
       L"Tags could not be written to 9 files:\n" + listed(8) + L"\n\n... and 1 more file."},
      {"hundreds are counted", numbered(300),
       L"Tags could not be written to 300 files:\n" + listed(8) + L"\n\n... and 292 more files."},
  };
  for (const auto& c : cases) EXPECT_EQ(failed_tags_message(c.failed), c.expected) << c.name;
}
