#include "ui/album_list_layout.h"

#include <algorithm>

namespace {
// Pictures and buttons at 96 DPI.
constexpr int kButtonHeight = 20;     // picture buttons, text buttons, markers
constexpr int kSquareButton = 20;     // "show", "...", the markers
constexpr int kIgnoreWidth = 60;      // "exclude" / "restore"
constexpr int kDeleteWidth = 62;      // the "Delete" pictures
constexpr int kWriteTagsWidth = 100;  // "Write Tags to All": the large "Delete" picture
constexpr int kDetailsWidth = 10, kDetailsHeight = 19;
// Room beside a text button's caption, both sides together.
constexpr int kCaptionPadding = 16;
// A text line: the 17-pixel row font with its leading.
constexpr int kLineHeight = 21;

int right(const ItemBox& b) { return b.left + b.width; }
}  // namespace

HeaderLayout header_layout(const AlbumListMetrics& m, int caption_width, int write_tags_width) {
  HeaderLayout h;
  h.info_picture = {m.dlu_x(300), m.dlu_y(17), m.px(kDetailsWidth), m.px(kDetailsHeight)};
  h.caption = {m.dlu_x(312), m.dlu_y(18), std::max(caption_width, 0), m.px(kDetailsHeight)};
  const int top = std::min(h.info_picture.top, h.caption.top);
  const int bottom = std::max(h.info_picture.top + h.info_picture.height, h.caption.top + h.caption.height);
  h.info = {h.info_picture.left, top, right(h.caption) - h.info_picture.left, bottom - top};
  // The category's text ends a little before the "info" picture and stands
  // on the buttons' line.
  const int middle = h.info_picture.top + h.info_picture.height / 2;
  const int title_height = m.px(album_list_font::kHeader * 3 / 2);
  h.title = {m.dlu_x(16), middle - title_height / 2, std::max(h.info_picture.left - m.px(8) - m.dlu_x(16), 0),
             title_height};
  if (write_tags_width >= 0)
    h.write_tags = {m.dlu_x(400), m.dlu_y(17), std::max(m.px(kWriteTagsWidth), write_tags_width + m.px(kCaptionPadding)),
                    m.px(kButtonHeight)};
  return h;
}

AlbumRowLayout album_row_layout(const AlbumListMetrics& m, std::span<const int> text_widths, bool markers,
                                int message_width, int row_width) {
  AlbumRowLayout a;
  const int edge = m.cover_edge();
  a.cover = {m.dlu_x(16), 0, edge, edge};
  a.text_x = m.text_x();
  a.line1_y = m.dlu_y(10);
  a.line2_y = m.dlu_y(22);
  a.line_height = m.px(kLineHeight);
  a.cell_width = m.cell_width();
  a.results_x = a.text_x + m.dlu_x(256);

  // Markers and buttons share one band; a group's text stands beside its
  // marker, the track count on line 2.
  const int band = m.dlu_y(12), square = m.px(kSquareButton), height = m.px(kButtonHeight);
  int x = a.results_x;
  for (int width : text_widths) {
    AlbumRowLayout::Group g;
    if (markers) {
      g.marker = {x, band, square, square};
      g.text = {x + m.dlu_x(20), band, width, square};
    } else {
      g.text = {x, a.line2_y, width, a.line_height};
    }
    x = right(g.text) + m.dlu_x(20);
    a.groups.push_back(g);
  }
  if (message_width > 0) x = std::max(x, a.results_x + std::min(message_width, a.cell_width) + m.dlu_x(20));
  a.show = {x, band, square, height};
  a.ignore = {right(a.show) + m.dlu_x(5), band, m.px(kIgnoreWidth), height};
  a.more = {right(a.ignore) + m.dlu_x(5), band, square, height};

  // A narrow window: the results and buttons move left into the artist and
  // title cell, which keeps at least kNarrowestCellDlu.
  const int missing = row_width > 0 ? right(a.more) + m.dlu_x(5) - row_width : 0;
  const int room = a.cell_width - m.dlu_x(kNarrowestCellDlu);
  if (const int shift = std::min(missing, room); shift > 0) {
    a.cell_width -= shift;
    a.results_x -= shift;
    for (AlbumRowLayout::Group& g : a.groups) {
      g.marker.left -= g.marker.width > 0 ? shift : 0;
      g.text.left -= shift;
    }
    for (ItemBox* b : {&a.show, &a.ignore, &a.more}) b->left -= shift;
  }
  return a;
}

CorruptedRowLayout corrupted_row_layout(const AlbumListMetrics& m) {
  CorruptedRowLayout c;
  const int edge = m.cover_edge();
  c.picture = {m.dlu_x(16), 0, edge, edge};
  c.text_x = m.text_x();
  c.line1_y = m.dlu_y(8);
  c.line2_y = c.line1_y + m.dlu_y(16);
  c.line_height = m.px(kLineHeight);
  c.cell_width = m.cell_width();
  c.buttons_x = c.text_x + m.dlu_x(100);
  const int height = m.px(kButtonHeight);
  c.remove = {c.buttons_x, c.line1_y, m.px(kDeleteWidth), height};
  c.show = {right(c.remove) + m.dlu_x(5), c.line1_y, m.px(kSquareButton), height};
  c.details = {right(c.show) + m.dlu_x(5), c.line1_y, m.px(kDetailsWidth), m.px(kDetailsHeight)};
  return c;
}
