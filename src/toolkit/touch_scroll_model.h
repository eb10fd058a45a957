// Everything a touch-scrolling list decides, without a window: where the
// view is, how a drag, a fling, a tap, the scroll bar and the keys move it,
// which row and item a press lands on and what is clicked. The window feeds
// it pointer positions and ticks, then draws what take_changes() reports.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/touch_scroll_geometry.h"
#include "toolkit/touch_scroll_rows.h"

namespace scroll_list {
// scroll_to() amounts that mean the first and the last row.
inline constexpr int kScrollTop = -123456;
inline constexpr int kScrollBottom = -123457;
// A pressed row keeps its pressed look this long before the click is
// reported, so that a quick tap is seen.
inline constexpr int kPressedLookMs = 180;
inline constexpr int kTickMs = 25;
}  // namespace scroll_list

enum class ScrollBarCommand { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb, Other };
enum class ListKey { Up, Down, PageUp, PageDown, Home, End };

// The platform scroll bar: range 0..max with a page of `page`.
struct ScrollBarState {
  int max = 0, page = 0, pos = 0;
  bool operator==(const ScrollBarState&) const = default;
};

// What the window has to bring up to date, gathered since the last take.
struct ViewChanges {
  bool full = false;      // the back buffer is stale: draw every visible row
  int shift = 0;          // otherwise the view moved down the content by this many pixels
  std::vector<int> rows;  // rows whose look changed (also when `full`)
};

struct ItemClick {
  int row = -1, item = -1;
};

struct ReleaseResult {
  int clicked_row = -1;  // shown pressed now; finish_row_click() after the pressed look
  std::optional<ItemClick> item_click;
};

class TouchScrollModel {
 public:
  // Geometry. set_window() takes the size of the whole window, scroll bar
  // included, and asks every row to be laid out again.
  void set_window(int width, int height);
  void set_scroll_bar_width(int width);
  void set_row_height(int height);
  void set_item_margins(int horizontal, int vertical);
  const ScrollGeometry& geometry() const { return geometry_; }

  // Rows.
  ListRow& add_row();
  void remove_rows();
  int row_count() const { return static_cast<int>(rows_.size()); }
  ListRow& row(int index) { return rows_[static_cast<std::size_t>(index)]; }
  const ListRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  // The owner changed how a row looks; it is drawn again.
  void row_changed(int index);
  void redraw_all() { buffer_current_ = false; }

  // Movement.
  int position() const { return position_; }
  std::optional<int> target() const { return target_; }
  int momentum() const { return momentum_; }
  void set_momentum(int momentum) { momentum_ = momentum; }
  void wheel(int delta);
  // kScrollTop, kScrollBottom, or an amount added to the current target
  // (or position); the timer then animates to the target.
  void scroll_to(int amount);
  void scroll_for_key(ListKey key);
  void scroll_bar_command(ScrollBarCommand command, int track_position);
  ScrollBarState scroll_bar_state() const;
  void scroll_by(int amount, bool elastic, bool with_momentum);
  // The first row at the top at once: no animation, fling or target left
  // over from what the list showed before.
  void show_start();
  // One 25 ms tick: spring-back, momentum, target animation.
  void tick(std::uint64_t now_ms);

  // Pointer. Positions are window client coordinates.
  void press(int x, int y, std::uint64_t now_ms);
  void move(int x, int y);
  ReleaseResult release(int x, int y);
  void finish_row_click(int row);
  // The press ended without a release (the capture went elsewhere).
  void cancel_press();
  // The pointer left the window: nothing is hovered any more.
  void pointer_left();

  bool dragging() const { return dragging_; }
  int pressed_row() const { return pressed_row_; }
  bool click_possible() const { return click_possible_; }

  // Hit test: the row under a point, and that row with the first of its
  // items whose box holds the point (item -1 for none).
  int row_at(int x, int y) const;
  ItemClick item_at(int x, int y) const;
  IndexRange visible_rows() const { return geometry_.visible_cells(position_); }
  // Window y of a row's top edge.
  int row_top(int row) const { return geometry_.cell_top(row) - position_; }

  ViewChanges take_changes();

 private:
  struct Point {
    int x = 0, y = 0;
  };
  void mark_row(int row);
  void release_pressed_row();
  void disarm();
  void apply_tap_rule(Point pointer);
  std::optional<ItemClick> update_hover(int x, int y, bool releasing);
  bool valid_item(int row, int item) const;
  void rows_resized();

  ScrollGeometry geometry_;
  std::vector<ListRow> rows_;
  int position_ = 0;
  std::optional<int> target_;
  int momentum_ = 0;

  bool dragging_ = false;
  Point press_point_, last_point_;
  bool click_possible_ = false;
  std::uint64_t press_time_ = 0;  // 0: none
  int pressed_row_ = -1;
  ItemClick armed_;  // the item the current press started on, row -1 for none

  bool buffer_current_ = false;
  int pending_shift_ = 0;
  std::vector<int> changed_rows_;
};
