// TouchScrollList: a scrolling list of equal-height rows that its owner
// draws, moved like a sheet under a finger: dragged with the mouse, flung
// with momentum, pulled past either end with resistance and sprung back,
// and animated towards a target by the scroll bar and the keys. Each row
// holds a few clickable items (its buttons); the list tracks their hover
// and press states and reports row and item clicks.
//
// The owner derives from it and implements the drawing interface:
//   layoutRow(index, row)  places the row's items for row.width x row.height
//                          (called before the row is drawn or hit-tested
//                          whenever row.needs_layout is set: new rows and
//                          every resize);
//   drawRow(paint)         draws one row into paint.dc within paint.rect,
//                          which the list has filled with its background;
//                          paint.row.state is kRowPressed or kRowNormal and
//                          each item's draw_state() is kItemDrawDown,
//                          kItemDrawHover, kItemDrawActive or kItemDrawNormal.
// and receives clicks through onRowClicked and onItemClicked. A row that
// changes its look afterwards is redrawn with redrawRow(); a rebuild of all
// rows holds lockRows() and ends with redrawAll().
#pragma once
#include <windows.h>

#include <cstdint>
#include <mutex>

#include "toolkit/touch_scroll_model.h"
#include "toolkit/touch_scroll_painter.h"
#include "toolkit/xwindow.h"

struct RowPaint {
  HDC dc;
  RECT rect;  // the row's cell in dc
  int index;
  const ListRow& row;
  COLORREF background;
  bool dark;
};

class TouchScrollList : public XWindow, private RowRenderer {
 public:
  using Lock = std::unique_lock<std::recursive_timed_mutex>;

  TouchScrollList();
  ~TouchScrollList() override;                                        // slot 0

  void OnLButtonDown(int x, int y, UINT msg, WPARAM keys) override;    // 14
  void OnLButtonDblClk(int x, int y, UINT msg, WPARAM keys) override;  // 15
  void OnLButtonUp(int x, int y, UINT msg, WPARAM keys) override;      // 16
  void OnMouseMove(int x, int y, WPARAM keys) override;                // 17
  void OnPaintUpdate() override;                                       // 21
  void OnTimer(std::uint64_t id, std::uintptr_t user_data) override;   // 25
  LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;  // 28
  virtual void onRowClicked(int row);                                  // 39
  virtual void onItemClicked(int row, int item);                       // 40
  virtual void layoutRow(int index, ListRow& row);                     // 41
  virtual void drawRow(const RowPaint& paint);                         // 42

  // A visible child window of `parent` at x, y (parent client pixels),
  // width x height including its scroll bar.
  bool create(HWND parent, int x, int y, int width, int height, int row_height);
  void resize(int width, int height);

  // The list lock: rows, position, target and the buffers. Painting waits
  // for it at most 500 ms and the timer at most 50 ms; the owner's thread
  // may take it again while it holds it.
  Lock lockRows();
  ListRow& addRow();
  void removeRows();
  int rowCount() const { return model_.row_count(); }
  ListRow& row(int index) { return model_.row(index); }
  void setItemMargins(int horizontal, int vertical);
  // The owner changed the look of one row, or of all of them.
  void redrawRow(int index);
  void redrawAll();

  // kScrollTop, kScrollBottom, or a distance added to the current target.
  void scroll_to(int amount);
  // The first row at the top at once, nothing moving; shown by the next
  // redraw or tick (an owner rebuilding its rows draws once, after).
  void showStart();
  // Up, Down, Page Up, Page Down, Home and End; false for any other key.
  bool scrollForKey(UINT virtual_key);
  // One mouse-wheel message: a push of the momentum.
  void wheel(int delta);
  int momentum() const { return model_.momentum(); }
  void setMomentum(int momentum);
  int position() const { return model_.position(); }
  int rowHeight() const { return model_.geometry().row_height(); }
  const TouchScrollModel& model() const { return model_; }
  std::uint64_t scrollTimer() const { return timer_; }
  COLORREF background() const { return background_; }

  // Both shortcuts of a moving list are on; switching them off only
  // serves to measure what they save.
  void setDrawingShortcuts(bool fast_scroll, bool row_cache);

 private:
  void renderRow(HDC dc, int row, int width, int height) override;
  void press(int x, int y);
  // Brings the back buffer up to date with the model and shows what
  // changed.
  void flush();
  void updateScrollBar();
  void layoutVisibleRows();
  void trackLeave();

  TouchScrollModel model_;
  TouchScrollPainter painter_;
  std::recursive_timed_mutex lock_;
  std::uint64_t timer_ = 0;
  COLORREF background_ = RGB(255, 255, 255);
  ScrollBarState told_;
  bool told_valid_ = false;
  int thumb_top_ = -1, thumb_bottom_ = -1;
  bool tracking_leave_ = false;
};
