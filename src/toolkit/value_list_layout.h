// The arithmetic of the value list: which row and which part of a row lie
// under a point, how far the list may scroll. Free of the platform so it
// can be checked natively.
#pragma once

enum class ValueListPart { None, Row, Check, Button, Link };

struct ValueListHit {
  int row = -1;
  ValueListPart part = ValueListPart::None;
  friend bool operator==(const ValueListHit&, const ValueListHit&) = default;
};

// Horizontal extents of a row's parts, in client pixels; a part that the
// row lacks has left == right.
struct ValueListRowParts {
  int icon_left = 0, icon_right = 0;
  int link_left = 0, link_right = 0;
  int button_left = 0, button_right = 0;
};

struct ValueListLayout {
  int row_height = 24;
  int rows = 0;
  int view_height = 0;

  int content_height() const { return row_height * rows; }
  // The largest scroll position: 0 when everything fits.
  int max_scroll() const;
  int clamp_scroll(int position) const;
  int first_visible(int scroll) const { return row_height > 0 ? scroll / row_height : 0; }
  // The scroll position that shows `row` whole, moving as little as possible.
  int scroll_to_show(int row, int scroll) const;
  // Row index at client y, -1 below the last row.
  int row_at(int y, int scroll) const;
  ValueListHit hit(int x, int y, int scroll, const ValueListRowParts& parts, bool check_row) const;
};
