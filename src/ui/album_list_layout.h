// Where the album list puts its pictures, texts and buttons inside a row,
// in pixels of the row: sizes are given in dialog units of the main window
// (positions) and in pixels at 96 DPI (pictures, fonts), and scaled here.
#pragma once
#include <span>
#include <vector>

#include "toolkit/dpi_math.h"
#include "toolkit/touch_scroll_rows.h"

struct AlbumListMetrics {
  DialogBaseUnits base;  // the main window's dialog units
  int dpi = 96;

  int dlu_x(int dlu) const { return dlu_to_px_x(dlu, base); }
  int dlu_y(int dlu) const { return dlu_to_px_y(dlu, base); }
  int px(int px96) const { return scale_px(px96, dpi); }

  // 52 dialog units, converted with the horizontal unit.
  int row_height() const { return dlu_x(52); }
  // The cover square: the row height less DPI / 24 pixels. Also the size
  // at which covers and the two default pictures are decoded.
  int cover_edge() const { return row_height() - usable_dpi(dpi) / 24; }
  // Where the texts of album and corrupted-file rows start.
  int text_x() const { return row_height() + dlu_x(22); }
  // The widest a text cell may be; longer texts end in "...".
  int cell_width() const { return dlu_x(250); }
};

// Font heights at 96 DPI.
namespace album_list_font {
inline constexpr int kRowText = 17;  // artist (bold) and every other row text
inline constexpr int kHeader = 24;   // the category's text in the header
inline constexpr int kButton = 15;   // captions of text buttons and of "info"
}  // namespace album_list_font

// The header row: the category's text, the "info" button with its caption
// ("Match Details" or "Export"), and "Write Tags to All" where it belongs.
struct HeaderLayout {
  ItemBox title;
  ItemBox info_picture;
  ItemBox caption;
  // The clickable "info" item: the picture and its caption, so that the
  // words can be clicked too.
  ItemBox info;
  // As large as the 100 x 20 picture, or wider when its caption needs it;
  // width 0 when the header has no such button.
  ItemBox write_tags;
};
// `caption_width`: the "info" caption; `write_tags_width`: the caption of
// "Write Tags to All", or a negative number when the header has none.
HeaderLayout header_layout(const AlbumListMetrics& m, int caption_width, int write_tags_width);

// An album row. `text_widths` are the widths of the texts on the results
// line: the result groups' texts (each after its marker) or the one
// "%d %s" track-count text (no markers); `message_width` that of the album
// message above them (0 for none). The buttons follow the longer of the
// two, so that a long message never runs under them.
//
// `row_width` (0: no limit) is the width the row is shown in. When the
// buttons would end beyond it, the results and the buttons move left by
// what is missing, taking it from the artist and title cell (whose texts
// then end in "..." sooner), down to kNarrowestCellDlu, so that the
// buttons stay in reach in a narrow window.
struct AlbumRowLayout {
  ItemBox cover;
  int text_x = 0, line1_y = 0, line2_y = 0, line_height = 0, cell_width = 0;
  // The album message on line 1 and the results on line 2 start here.
  int results_x = 0;
  struct Group {
    ItemBox marker;  // empty for the track-count text
    ItemBox text;
  };
  std::vector<Group> groups;
  ItemBox show, ignore, more;
};
inline constexpr int kNarrowestCellDlu = 120;
AlbumRowLayout album_row_layout(const AlbumListMetrics& m, std::span<const int> text_widths, bool markers,
                                int message_width, int row_width = 0);

// A corrupted-file row: the corrupted picture, "Corrupted File" with its
// buttons (or "[Deleted]") on line 1, the file's path on line 2.
struct CorruptedRowLayout {
  ItemBox picture;
  int text_x = 0, line1_y = 0, line2_y = 0, line_height = 0, cell_width = 0;
  // "[Deleted]" or the first button.
  int buttons_x = 0;
  ItemBox remove, show, details;
};
CorruptedRowLayout corrupted_row_layout(const AlbumListMetrics& m);
