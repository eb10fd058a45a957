// A list owner that draws rows the way the album list does (a cover, the
// artist in bold and the title in Tahoma, result markers with their texts,
// a picture button and two text buttons), for the window tests, the
// screenshots and the tick benchmark. It records what it drew and what was
// clicked.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/gdi_objects.h"
#include "toolkit/touch_scroll_list.h"

class SampleAlbumList : public TouchScrollList {
 public:
  // Fonts, pictures and sizes for the screen's DPI.
  SampleAlbumList();

  // 52 dialog units of an 8-point Tahoma dialog at the screen's DPI.
  static int standardRowHeight();
  // Replaces the rows by `count` album rows, each with the items "show",
  // "ignore" and "more".
  void fill(int count);

  struct Drawn {
    int row, state;
    std::vector<int> item_states;
  };
  std::vector<Drawn> drawn;  // every row drawn, while `record` is set
  bool record = true;
  std::vector<int> rows_clicked;
  std::vector<ItemClick> items_clicked;
  DWORD last_row_click_tick = 0;

  void onRowClicked(int row) override;
  void onItemClicked(int row, int item) override;
  void layoutRow(int index, ListRow& row) override;
  void drawRow(const RowPaint& paint) override;

 private:
  int dlu(int units) const;
  void drawTextButton(HDC dc, const RECT& box, const wchar_t* caption, int state) const;

  int dpi_;
  int base_x_ = 6, base_y_ = 13;
  HFONT bold_, regular_, caption_;  // the toolkit's shared fonts
  XMemoryDC measure_;
  std::vector<XBitmap> covers_;  // premultiplied 32-bit pictures at the cover size
  XMemoryDC cover_dc_;
  int cover_edge_ = 0;
  XIcon markers_[3];      // accurate, errors, unverifiable
  XIcon show_[3];         // normal, hovered, pressed
  XBrush pressed_row_, fill_[3];
  XPen border_;
};
