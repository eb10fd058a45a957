/*
 * Checks the content behind the crash report window without creating it. It covers the four rows
 * with their link kinds and captions, and the Explorer argument string that selects a dump. It
 * also covers the window, list and button rectangles, which scale by dpi/96, with a DPI of 0
 * treated as 96.
 */
#include "ui/crash_report_content.h"

#include <gtest/gtest.h>

TEST(CrashReportContent, RowsAndLinks) {
  const auto rows = crash_report_rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, L"Auralith: Tallydisc has stopped working");
  EXPECT_TRUE(rows[0].heading);
  EXPECT_EQ(rows[1].text, L"Something unexpected happend which led to a crash.");
  EXPECT_EQ(rows[1].link, CrashReportLink::kNone);
  EXPECT_EQ(rows[2].text, L"1) Report on support forum");
  EXPECT_EQ(rows[2].link, CrashReportLink::kSupportForum);
  EXPECT_EQ(rows[2].link_caption, kSupportForumAddress);
  EXPECT_EQ(rows[3].text, L"2) Send crash dump, helping fix the issue");
  EXPECT_EQ(rows[3].link, CrashReportLink::kDumpLocation);
  EXPECT_EQ(rows[3].link_caption, L"Crash Dump Location");
}

TEST(CrashReportContent, ExplorerSelectsTheDumpEvenInAFolderWithBlanks) {
  // The path is wrapped in double quotes so the blank in "A B" stays inside one argument, and the
  // string starts with a space before /n.
  EXPECT_EQ(explorer_select_parameters(LR"(C:\Users\A B\AppData\Roaming\Auralith\crashes\crash-7.dmp)"),
            LR"( /n, /e, /select, "C:\Users\A B\AppData\Roaming\Auralith\crashes\crash-7.dmp")");
}

TEST(CrashReportContent, LayoutScalesWithTheScreen) {
  EXPECT_EQ(crash_report_window_rect(96), (CrashReportRect{10, 10, 500, 250}));
  // 144 dpi is 1.5 times 96, so every value grows by half: 10 becomes 15, 500 becomes 750 and 250
  // becomes 375.
  EXPECT_EQ(crash_report_window_rect(144), (CrashReportRect{15, 15, 750, 375}));
  EXPECT_EQ(crash_report_window_rect(0), crash_report_window_rect(96));  // unknown DPI

  // The list runs from 16 px below the top down to the button's top, which
  // is 38 px above the bottom; the button is centred.
  const struct {
    int width, height, dpi;
    CrashReportRect list, button;
  } cases[] = {
      {494, 221, 96, {10, 16, 474, 167}, {187, 183, 120, 24}},
      {741, 331, 144, {15, 24, 711, 250}, {280, 274, 180, 36}},
      {495, 221, 96, {10, 16, 475, 167}, {187, 183, 120, 24}},  // odd width: the spare pixel goes right
  };
  // Worked case at 96 dpi and 221 tall: the button top is 221 - 38 = 183, the list height 183 - 16
  // = 167, the list width 494 - 2*10 = 474, and the button x is (494 - 120) / 2 = 187.
  for (const auto& c : cases) {
    const CrashReportLayout layout = crash_report_layout(c.width, c.height, c.dpi);
    EXPECT_EQ(layout.list, c.list) << c.width << "x" << c.height << " at " << c.dpi;
    EXPECT_EQ(layout.exit_button, c.button) << c.width << "x" << c.height << " at " << c.dpi;
  }
}
