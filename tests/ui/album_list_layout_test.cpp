// The album list's row layout against positions worked out by hand from
// the dialog units of an 8-point Tahoma dialog (base units 6 x 13 at 96
// DPI, 9 x 20 at 144 DPI) and the 96-DPI picture sizes.
#include "ui/album_list_layout.h"

#include <gtest/gtest.h>

#include "ui/album_list_items.h"
#include "ui/search_box_rules.h"

namespace {
const AlbumListMetrics k96{{6, 13}, 96};
const AlbumListMetrics k144{{9, 20}, 144};

std::vector<std::wstring> ids(const std::vector<ListItem>& items) {
  std::vector<std::wstring> out;
  for (const ListItem& i : items) out.push_back(i.id);
  return out;
}
}  // namespace

TEST(AlbumListLayout, RowCoverAndTextColumnFollowTheDialogUnitsAndDpi) {
  struct Case {
    AlbumListMetrics m;
    int row, cover, cover_left, text_x, cell;
  } cases[] = {
      // 52 x 6 / 4 = 78; 78 - 96 / 24; 16 DLU; 78 + 22 DLU (33); 250 DLU.
      {k96, 78, 74, 24, 111, 375},
      // 52 x 9 / 4 = 117; 117 - 144 / 24; 36; 117 + 49.5 rounded away from 0.
      {k144, 117, 111, 36, 167, 563},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m.dpi);
    EXPECT_EQ(c.m.row_height(), c.row);
    EXPECT_EQ(c.m.cover_edge(), c.cover);
    EXPECT_EQ(c.m.text_x(), c.text_x);
    EXPECT_EQ(c.m.cell_width(), c.cell);
    const AlbumRowLayout a = album_row_layout(c.m, {}, true, 0);
    EXPECT_EQ(a.cover.left, c.cover_left);
    EXPECT_EQ(a.cover.top, 0);
    EXPECT_EQ(a.cover.width, c.cover);
    EXPECT_EQ(a.cover.height, c.cover);
  }
}

TEST(AlbumListLayout, ResultGroupsThenShowExcludeAndMore) {
  const int widths[] = {100, 150};
  const AlbumRowLayout a = album_row_layout(k96, widths, true, 0);
  EXPECT_EQ(a.line1_y, 16);  // 10 DLU of 13 / 8
  EXPECT_EQ(a.line2_y, 36);  // 22 DLU
  EXPECT_EQ(a.results_x, 111 + 384);
  ASSERT_EQ(a.groups.size(), 2u);
  // Marker (top 12 DLU = 20), its text 20 DLU (30) right of it, 20 DLU
  // after the text to the next group and to the buttons.
  EXPECT_EQ(a.groups[0].marker.left, 495);
  EXPECT_EQ(a.groups[0].marker.top, 20);
  EXPECT_EQ(a.groups[0].marker.width, 20);
  EXPECT_EQ(a.groups[0].text.left, 525);
  EXPECT_EQ(a.groups[1].marker.left, 525 + 100 + 30);
  EXPECT_EQ(a.groups[1].text.left, 685);
  // "show" 20 x 20, 5 DLU (7.5, rounded to 8), "exclude" 60 x 20, 5 DLU, "..." 20 x 20.
  EXPECT_EQ(a.show.left, 685 + 150 + 30);
  EXPECT_EQ(a.ignore.left, 865 + 20 + 8);
  EXPECT_EQ(a.ignore.width, 60);
  EXPECT_EQ(a.more.left, 893 + 60 + 8);
  for (const ItemBox& b : {a.show, a.ignore, a.more}) {
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.height, 20);
  }

  // The track count of the other categories stands on line 2, no marker.
  const int count[] = {70};
  const AlbumRowLayout c = album_row_layout(k144, count, false, 0);
  ASSERT_EQ(c.groups.size(), 1u);
  EXPECT_EQ(c.groups[0].marker.width, 0);
  EXPECT_EQ(c.groups[0].text.left, c.results_x);
  EXPECT_EQ(c.groups[0].text.top, c.line2_y);
  EXPECT_EQ(c.show.left, c.results_x + 70 + 45);  // 20 DLU of 9 / 4
  EXPECT_EQ(c.ignore.width, 90);
  EXPECT_EQ(c.more.height, 30);

  // A message longer than the results line pushes the buttons past it, to
  // at most a whole text cell.
  const AlbumRowLayout m = album_row_layout(k96, count, false, 300);
  EXPECT_EQ(m.show.left, 495 + 300 + 30);
  EXPECT_EQ(album_row_layout(k96, count, false, 900).show.left, 495 + 375 + 30);
  EXPECT_EQ(album_row_layout(k96, count, false, 20).show.left, 495 + 70 + 30);
}

// In a row narrower than the buttons' end (981, and 5 DLU after it) the
// results and buttons move left by what is missing, out of the artist and
// title cell, which keeps at least 120 DLU (180 pixels).
TEST(AlbumListLayout, ANarrowRowMovesResultsAndButtonsIntoTheTextCell) {
  const int widths[] = {100, 150};
  struct Case {
    int row_width, shift;
  } cases[] = {{0, 0}, {989, 0}, {2000, 0}, {988, 1}, {900, 89}, {795, 194}, {794, 195}, {300, 195}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row_width);
    const AlbumRowLayout a = album_row_layout(k96, widths, true, 0, c.row_width);
    EXPECT_EQ(a.cell_width, 375 - c.shift);
    EXPECT_EQ(a.results_x, 495 - c.shift);
    EXPECT_EQ(a.groups[0].marker.left, 495 - c.shift);
    EXPECT_EQ(a.groups[1].text.left, 685 - c.shift);
    EXPECT_EQ(a.show.left, 865 - c.shift);
    EXPECT_EQ(a.more.left, 961 - c.shift);
    EXPECT_EQ(a.cover.left, 24);
    EXPECT_EQ(a.text_x, 111);
  }
  // The track count, without markers, moves the same way.
  const int count[] = {70};
  const AlbumRowLayout c = album_row_layout(k96, count, false, 0, 600);
  EXPECT_EQ(c.groups[0].marker.width, 0);
  EXPECT_EQ(c.groups[0].text.left, c.results_x);
  EXPECT_EQ(c.more.left + c.more.width + 8, 600);
}

TEST(AlbumListLayout, HeaderAndCorruptedFileRow) {
  const HeaderLayout h = header_layout(k96, 80, 70);
  EXPECT_EQ(h.info_picture.left, 450);  // 300 DLU
  EXPECT_EQ(h.info_picture.top, 28);    // 17 DLU of 13 / 8 = 27.6
  EXPECT_EQ(h.info_picture.width, 10);
  EXPECT_EQ(h.info_picture.height, 19);
  EXPECT_EQ(h.caption.left, 468);  // 312 DLU
  EXPECT_EQ(h.caption.top, 29);    // 18 DLU
  // The clickable "info" covers the picture and its caption.
  EXPECT_EQ(h.info.left, 450);
  EXPECT_EQ(h.info.left + h.info.width, 468 + 80);
  EXPECT_EQ(h.info.top, 28);
  EXPECT_EQ(h.write_tags.left, 600);  // 400 DLU
  EXPECT_EQ(h.write_tags.top, 28);
  EXPECT_EQ(h.write_tags.width, 100);
  EXPECT_EQ(h.write_tags.height, 20);
  EXPECT_EQ(h.title.left, 24);
  EXPECT_LT(h.title.left + h.title.width, h.info_picture.left);
  EXPECT_EQ(header_layout(k96, 80, -1).write_tags.width, 0);
  // A caption wider than the picture widens the button.
  EXPECT_EQ(header_layout(k96, 80, 110).write_tags.width, 110 + 16);

  const CorruptedRowLayout c = corrupted_row_layout(k144);
  EXPECT_EQ(c.line1_y, 20);       // 8 DLU of 20 / 8
  EXPECT_EQ(c.line2_y, 20 + 40);  // 16 DLU lower
  EXPECT_EQ(c.buttons_x, 167 + 225);
  EXPECT_EQ(c.remove.left, c.buttons_x);
  EXPECT_EQ(c.remove.width, 93);
  EXPECT_EQ(c.show.left, c.buttons_x + 93 + 11);  // 5 DLU of 9 / 4 = 11.25
  EXPECT_EQ(c.details.left, c.show.left + 30 + 11);
  EXPECT_EQ(c.details.width, 15);
  EXPECT_EQ(c.details.height, 28);
}

TEST(AlbumListItems, EachRowKindCarriesItsButtons) {
  using V = std::vector<std::wstring>;
  EXPECT_EQ(ids(header_items(true)), (V{L"info", L"write_tags"}));
  EXPECT_EQ(ids(header_items(false)), (V{L"info"}));
  EXPECT_EQ(ids(album_items()), (V{L"show", L"ignore", L"more"}));
  EXPECT_EQ(ids(corrupted_file_items(false)), (V{L"delete", L"show", L"details"}));
  EXPECT_TRUE(corrupted_file_items(true).empty());
}

TEST(SearchBoxRules, NavigationKeysScrollAndThePauseIsOverAfter250Ms) {
  struct Key {
    unsigned code;
    bool scrolls;
  } keys[] = {
      {0x21, true},  {0x22, true},  {0x23, true},  {0x24, true},  {0x26, true}, {0x28, true},  // PgUp PgDn End Home Up Down
      {0x25, false}, {0x27, false},                                                           // Left, Right edit the text
      {0x41, false}, {0x08, false}, {0x2E, false}, {0x20, false}, {0x0D, false},              // A, Backspace, Delete, space, Enter
  };
  for (const Key& k : keys) EXPECT_EQ(scrolls_album_list(k.code), k.scrolls) << std::hex << k.code;

  EXPECT_FALSE(typing_pause_over(0, 100000));  // no key since the last search
  EXPECT_FALSE(typing_pause_over(1000, 1250));
  EXPECT_TRUE(typing_pause_over(1000, 1251));
  EXPECT_FALSE(typing_pause_over(5000, 4000));  // a clock that went back waits
}
