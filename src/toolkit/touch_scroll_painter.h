// The drawing resources of a touch-scrolling list: the back buffer the
// window is painted from and a small cache of drawn rows.
//
// The back buffer is a ring: window row 0 sits at buffer row `origin`, and
// the rows below it wrap around the buffer's end. When the list moves, the
// origin moves with it and only the strip that came into view is drawn, so
// a tick never copies the whole picture inside the buffer. The rows crossing
// that strip are drawn by their owner once into a row bitmap and copied
// strip by strip from there, until they leave the cache.
#pragma once
#include <windows.h>

#include <vector>

#include "toolkit/gdi_objects.h"
#include "toolkit/row_cache_slots.h"
#include "toolkit/touch_scroll_model.h"

// Draws one row into a bitmap of the row's cell size (already filled with
// the list's background).
class RowRenderer {
 public:
  virtual void renderRow(HDC dc, int row, int width, int height) = 0;

 protected:
  ~RowRenderer() = default;
};

class TouchScrollPainter {
 public:
  static constexpr int kCachedRows = 5;

  void setBackground(COLORREF colour);
  // The two shortcuts of a moving list; both on unless switched off to
  // measure what they save.
  void setShortcuts(bool fast_scroll, bool row_cache);
  bool fastScroll() const { return fast_scroll_; }

  // Makes the buffer width x height, compatible with the window, when it is
  // not; true when it is new (and so must be drawn whole).
  bool ensureBuffer(HWND window, int width, int height);
  bool ready() const { return back_.valid(); }
  void drop();

  void drawAll(const TouchScrollModel& model, RowRenderer& renderer);
  // The view moved down the content by `delta` pixels since the buffer was
  // drawn.
  void shift(int delta, const TouchScrollModel& model, RowRenderer& renderer);
  // Draws one row again (its cached drawing must have been forgotten).
  void drawRow(int row, const TouchScrollModel& model, RowRenderer& renderer);
  // A row's look changed, or the rows were rebuilt: its drawing is stale.
  void forgetRow(int row) { slots_.forget(row); }
  void forgetRows() { slots_.clear(); }

  // Copies the window rows and columns of `area` to a window DC.
  void copyTo(HDC dc, const RECT& area) const;

 private:
  // A run of window rows that lies in one piece in the buffer.
  struct Piece {
    int window_top, height, buffer_top;
  };
  // The window rows [top, bottom) as at most two pieces of the ring.
  int pieces(int top, int bottom, Piece out[2]) const;
  // Background and rows in the window rows [top, bottom).
  void drawBand(int top, int bottom, const TouchScrollModel& model, RowRenderer& renderer);
  // A DC holding the row as drawn, from the cache when it is there.
  HDC rowBitmap(int row, const TouchScrollModel& model, RowRenderer& renderer);

  XBackBuffer back_;
  int origin_ = 0;
  std::vector<XBackBuffer> rows_;  // one per cache slot, or one scratch bitmap without the cache
  RowCacheSlots slots_{kCachedRows};
  int row_width_ = 0, row_height_ = 0;
  XBrush background_;
  COLORREF background_colour_ = RGB(255, 255, 255);
  bool fast_scroll_ = true;
  bool row_cache_ = true;
};
