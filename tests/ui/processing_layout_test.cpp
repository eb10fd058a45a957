#include "ui/processing_layout.h"

#include <gtest/gtest.h>

#include "ui/help_page.h"
#include "ui/progress_icon.h"
#include "ui/taskbar_progress_rules.h"

namespace {
const DialogBaseUnits kTahoma8{6, 13};  // Tahoma 8 pt at 96 DPI
}  // namespace

TEST(ProgressIcon, IconIs48PixelsFrom144Dpi) {
  EXPECT_EQ(progress_icon_size(96), 32);
  EXPECT_EQ(progress_icon_size(143), 32);
  EXPECT_EQ(progress_icon_size(144), 48);
  EXPECT_EQ(progress_icon_size(192), 48);
  EXPECT_EQ(progress_icon_size(0), 32);  // unknown reads as 96
}

TEST(ProgressIcon, StatusTextBesideTheIconCentredOnIt) {
  // The processing dialog's icon sits 10 dialog units down, the tag
  // writing dialog's 7.
  const PxRect icon = progress_icon_rect(32, 10, kTahoma8);
  EXPECT_EQ(icon, (PxRect{12, 16, 44, 48}));
  EXPECT_EQ(progress_icon_rect(48, 7, kTahoma8), (PxRect{12, 11, 60, 59}));
  // 14 dialog units (21 pixels) right of the icon up to 7 (11 pixels) before
  // the edge, 21 pixels high around the icon's middle.
  EXPECT_EQ(progress_text_rect(icon, 21, 410, kTahoma8), (PxRect{65, 21, 399, 42}));
}

TEST(ProcessingLayout, FiveCoverPlacesLeftToRightThenAroundAgain) {
  // 273 dialog units wide = 410 pixels; a place is 60 x 65 pixels at y = 99.
  const int client = 410;
  const int lefts[kCoverPlaces] = {11, 92, 175, 255, 339};
  int place = 0;
  for (int shown = 0; shown < 7; ++shown) {
    const PxRect r = cover_place(place, client, kTahoma8);
    EXPECT_EQ(r.left, lefts[shown % kCoverPlaces]) << shown;
    EXPECT_EQ(r.top, 99);
    EXPECT_EQ(r.width(), 60);
    EXPECT_EQ(r.height(), 65);
    place = next_cover_place(place);
  }
  // Places never overlap and the last ends 7 dialog units from the edge.
  for (int p = 0; p + 1 < kCoverPlaces; ++p)
    EXPECT_LE(cover_place(p, client, kTahoma8).right, cover_place(p + 1, client, kTahoma8).left);
  EXPECT_EQ(cover_place(4, client, kTahoma8).right, client - 11);
  EXPECT_EQ(centred_in(PxRect{11, 99, 71, 164}, 60, 60), (PxRect{11, 101, 71, 161}));
}

TEST(HelpPage, LanguageFromTheLocaleOrEnglish) {
  const struct {
    const wchar_t* locale;
    const wchar_t* language;
  } cases[] = {{L"pt-BR", L"pt"}, {L"DE-at", L"de"}, {L"zh-Hans-CN", L"zh"}, {L"uk-UA", L"uk"},
               {L"ko-KR", L"en"}, {L"x", L"en"},    {L"", L"en"},           {L"é1", L"en"}};
  for (const auto& c : cases) EXPECT_EQ(help_language(c.locale), c.language) << c.locale;
  EXPECT_EQ(help_page_address(L"pt-BR"), L"https://docs.auralith.example/auralith/pt/tallydisc.htm");
  EXPECT_EQ(help_page_address(L"ko-KR"), L"https://docs.auralith.example/auralith/en/tallydisc.htm");
}

TEST(TaskbarProgress, PendingValues) {
  using K = TaskbarUpdate::Kind;
  EXPECT_EQ(taskbar_update(kTaskbarNothingPending), (TaskbarUpdate{K::None, 0}));
  EXPECT_EQ(taskbar_update(kTaskbarRemove), (TaskbarUpdate{K::Remove, 0}));
  EXPECT_EQ(taskbar_update(0), (TaskbarUpdate{K::Value, 0}));
  EXPECT_EQ(taskbar_update(57), (TaskbarUpdate{K::Value, 57}));
  EXPECT_EQ(taskbar_update(100), (TaskbarUpdate{K::Value, 100}));
  EXPECT_EQ(taskbar_update(140), (TaskbarUpdate{K::Value, 100}));
  EXPECT_EQ(taskbar_update(-7), (TaskbarUpdate{K::Value, 0}));
}
