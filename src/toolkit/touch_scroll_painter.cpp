/*
 * Keeps a window-sized back buffer as a ring, where origin_ is the buffer line that holds window y
 * 0, so a scroll turns the ring and draws only the band that came into view. Rows are rendered
 * through the RowRenderer into row bitmaps, reused from cache slots when row caching is on, and
 * copied into the buffer; copyTo() unwraps the ring onto the screen. A new buffer size, cell size,
 * background or row-cache setting drops the cached bitmaps so that nothing stale is copied.
 */
#include "toolkit/touch_scroll_painter.h"

#include <algorithm>
#include <cstdlib>

void TouchScrollPainter::setBackground(COLORREF colour) {
  // The brush is only recreated when the colour changes, and the slots are cleared so that rows
  // are drawn again on the new background.
  if (background_ && colour == background_colour_) return;
  background_colour_ = colour;
  background_.reset(CreateSolidBrush(colour));
  slots_.clear();
}

void TouchScrollPainter::setShortcuts(bool fast_scroll, bool row_cache) {
  fast_scroll_ = fast_scroll;
  if (row_cache != row_cache_) {
    rows_.clear();
    slots_.clear();
  }
  row_cache_ = row_cache;
}

// Returns true only when a new buffer was made; it then holds nothing drawn, and the caller has to
// draw it all.
bool TouchScrollPainter::ensureBuffer(HWND window, int width, int height) {
  if (back_.valid() && back_.width() == width && back_.height() == height) return false;
  XWindowDC reference(window);
  back_ = XBackBuffer(reference.get(), width, height);
  origin_ = 0;
  rows_.clear();
  slots_.clear();
  return true;
}

void TouchScrollPainter::drop() {
  back_ = XBackBuffer();
  origin_ = 0;
  rows_.clear();
  slots_.clear();
}

int TouchScrollPainter::pieces(int top, int bottom, Piece out[2]) const {
  const int height = back_.height();
  top = std::max(top, 0);
  bottom = std::min(bottom, height);
  if (bottom <= top) return 0;
  const int start = (origin_ + top) % height;
  const int first = std::min(bottom - top, height - start);
  out[0] = {top, first, start};
  if (first == bottom - top) return 1;
  out[1] = {top + first, bottom - top - first, 0};
  return 2;
}

void TouchScrollPainter::drawAll(const TouchScrollModel& model, RowRenderer& renderer) {
  if (!ready()) return;
  origin_ = 0;
  drawBand(0, back_.height(), model, renderer);
}

void TouchScrollPainter::shift(int delta, const TouchScrollModel& model, RowRenderer& renderer) {
  if (!ready() || delta == 0) return;
  const int height = back_.height();
  // Without the fast-scroll shortcut, or when nothing of the old view remains, the buffer is
  // redrawn whole.
  if (!fast_scroll_ || std::abs(delta) >= height) {
    drawAll(model, renderer);
    return;
  }
  // What stays in view stays where it is in the buffer; the ring turns.
  origin_ = ((origin_ + delta) % height + height) % height;
  if (delta > 0)
    drawBand(height - delta, height, model, renderer);
  else
    drawBand(0, -delta, model, renderer);
}

void TouchScrollPainter::drawRow(int row, const TouchScrollModel& model, RowRenderer& renderer) {
  if (!ready() || !model.visible_rows().contains(row)) return;
  const int top = model.row_top(row);
  drawBand(top, top + model.geometry().row_height(), model, renderer);
}

// Each piece's background is filled first, then every row overlapping it is copied from its
// bitmap, clipped to the piece; to_buffer converts window y to buffer y.
void TouchScrollPainter::drawBand(int top, int bottom, const TouchScrollModel& model, RowRenderer& renderer) {
  Piece parts[2];
  const int count = pieces(top, bottom, parts);
  const ScrollGeometry& g = model.geometry();
  for (int p = 0; p < count; ++p) {
    const Piece& piece = parts[p];
    const int to_buffer = piece.buffer_top - piece.window_top;
    const RECT band{0, piece.buffer_top, back_.width(), piece.buffer_top + piece.height};
    FillRect(back_.dc(), &band, background_.get());
    const IndexRange cells = g.cells_between(piece.window_top, piece.window_top + piece.height, model.position());
    for (int row = cells.first; row <= cells.last; ++row) {
      const int row_top = model.row_top(row);
      const int from = std::max(row_top, piece.window_top);
      const int to = std::min(row_top + g.row_height(), piece.window_top + piece.height);
      if (to <= from) continue;
      HDC source = rowBitmap(row, model, renderer);
      if (source)
        BitBlt(back_.dc(), g.cell_left(row), from + to_buffer, g.column_width(), to - from, source, 0, from - row_top,
               SRCCOPY);
    }
  }
}

HDC TouchScrollPainter::rowBitmap(int row, const TouchScrollModel& model, RowRenderer& renderer) {
  const int width = model.geometry().column_width(), height = model.geometry().row_height();
  // Row bitmaps are sized by the cell, so a new column width or row height empties the cache.
  if (width != row_width_ || height != row_height_) {
    rows_.clear();
    slots_.clear();
    row_width_ = width;
    row_height_ = height;
  }
  int index = 0;
  bool draw = true;
  // Without row caching, bitmap 0 is redrawn for every row; with it, a slot that already holds
  // this row is copied as it is unless the slot is fresh.
  if (row_cache_) {
    const RowCacheSlots::Slot slot = slots_.acquire(row);
    index = slot.index;
    draw = slot.fresh;
  }
  if (rows_.size() <= static_cast<std::size_t>(index)) rows_.resize(static_cast<std::size_t>(index) + 1);
  XBackBuffer& bitmap = rows_[static_cast<std::size_t>(index)];
  if (!bitmap.valid()) {
    bitmap = XBackBuffer(back_.dc(), width, height);
    draw = true;
  }
  // When no bitmap can be made, nullptr is returned and drawBand() leaves that row as background.
  if (!bitmap.valid()) return nullptr;
  if (draw) {
    const RECT cell{0, 0, width, height};
    FillRect(bitmap.dc(), &cell, background_.get());
    renderer.renderRow(bitmap.dc(), row, width, height);
  }
  return bitmap.dc();
}

// Copies the area from the ring to dc, clipped horizontally to the buffer and split where the ring
// wraps.
void TouchScrollPainter::copyTo(HDC dc, const RECT& area) const {
  if (!ready()) return;
  const int left = std::max<int>(area.left, 0), right = std::min<int>(area.right, back_.width());
  if (right <= left) return;
  Piece parts[2];
  const int count = pieces(area.top, area.bottom, parts);
  for (int p = 0; p < count; ++p)
    BitBlt(dc, left, parts[p].window_top, right - left, parts[p].height, back_.dc(), left, parts[p].buffer_top,
           SRCCOPY);
}
