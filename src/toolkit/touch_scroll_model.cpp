/*
 * Keeps the list's scroll state and pointer state apart from any window: a position, an optional
 * animation target and a momentum that tick() turns into movement, plus the pressed row and the
 * armed item of the current press. Every move goes through scroll_by(), which clamps to the
 * geometry's bounds and adds the distance moved to pending_shift_, and every change of look goes
 * through mark_row(). The window feeds press/move/release and timer ticks, then calls
 * take_changes() to learn whether to redraw everything, shift its buffer or redraw listed rows,
 * which resets that bookkeeping. Rows are addressed by their index in rows_, so remove_rows()
 * resets every member that holds one.
 */
#include "toolkit/touch_scroll_model.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/touch_scroll_physics.h"

using namespace scroll_physics;

void TouchScrollModel::set_window(int width, int height) {
  geometry_.set_window(width, height);
  rows_resized();
}

void TouchScrollModel::set_scroll_bar_width(int width) {
  geometry_.set_scroll_bar_width(width);
  rows_resized();
}

void TouchScrollModel::set_row_height(int height) {
  geometry_.set_row_height(height);
  rows_resized();
}

void TouchScrollModel::set_item_margins(int horizontal, int vertical) {
  geometry_.set_item_margins(horizontal, vertical);
}

// Every row gets the new cell size and must be laid out again before it is drawn or hit-tested,
// and the buffer is marked stale because the cells it holds no longer match.
void TouchScrollModel::rows_resized() {
  for (auto& r : rows_) {
    r.width = geometry_.column_width();
    r.height = geometry_.row_height();
    r.needs_layout = true;
  }
  buffer_current_ = false;
}

// The geometry's item count follows rows_.size() so that the end position and hit tests include
// the new row. The returned reference points into the vector, and a later add_row() may reallocate
// it.
ListRow& TouchScrollModel::add_row() {
  ListRow& r = rows_.emplace_back();
  r.width = geometry_.column_width();
  r.height = geometry_.row_height();
  geometry_.set_item_count(rows_.size());
  buffer_current_ = false;
  return r;
}

// The pressed row, the armed item and the changed rows all hold row indices, so they are reset
// together with the rows they point into.
void TouchScrollModel::remove_rows() {
  rows_.clear();
  geometry_.set_item_count(0);
  pressed_row_ = -1;
  armed_ = {};
  changed_rows_.clear();
  buffer_current_ = false;
}

void TouchScrollModel::row_changed(int index) { mark_row(index); }

// Indices outside the rows are ignored and each row is listed at most once, however often it
// changes before the next take_changes().
void TouchScrollModel::mark_row(int row) {
  if (row < 0 || row >= row_count()) return;
  if (std::find(changed_rows_.begin(), changed_rows_.end(), row) == changed_rows_.end()) changed_rows_.push_back(row);
}

// The wheel only changes momentum, and tick() turns that into movement; when all the content fits
// in the window the wheel does nothing.
void TouchScrollModel::wheel(int delta) {
  if (geometry_.content_height() <= geometry_.window_height()) return;
  momentum_ = wheel_momentum(momentum_, delta);
}

void TouchScrollModel::scroll_to(int amount) {
  std::int64_t to;
  if (amount == scroll_list::kScrollTop) {
    to = 0;
  } else if (amount == scroll_list::kScrollBottom) {
    to = geometry_.end_position();
  } else {
    // Relative amounts build on a pending target, so quick presses add up: with a target of 300
    // and the position still at 100, scroll_to(50) aims at 350. The sum is taken in 64 bits so
    // that a large amount cannot overflow before the clamp.
    to = static_cast<std::int64_t>(target_.value_or(position_)) + amount;
  }
  // The upper bound never drops below 0: with fewer rows than fit, the end
  // is the start.
  target_ = static_cast<int>(std::clamp<std::int64_t>(to, 0, geometry_.end_position()));
}

// Line keys move by one row height and page keys by one window height, all as relative targets
// that tick() animates.
void TouchScrollModel::scroll_for_key(ListKey key) {
  const int row = geometry_.row_height();
  const int page = geometry_.window_height();
  switch (key) {
    case ListKey::Up: scroll_to(-row); break;
    case ListKey::Down: scroll_to(row); break;
    case ListKey::PageUp: scroll_to(-page); break;
    case ListKey::PageDown: scroll_to(page); break;
    case ListKey::Home: scroll_to(scroll_list::kScrollTop); break;
    case ListKey::End: scroll_to(scroll_list::kScrollBottom); break;
  }
}

// As in scroll_to(), relative commands build on a pending target, while Thumb takes the track
// position as an absolute content offset. Bottom asks for the content height, which the clamp
// below brings down to the end position; Other leaves the target untouched.
void TouchScrollModel::scroll_bar_command(ScrollBarCommand command, int track_position) {
  std::int64_t to = target_.value_or(position_);
  switch (command) {
    case ScrollBarCommand::LineUp: to -= geometry_.row_height(); break;
    case ScrollBarCommand::LineDown: to += geometry_.row_height(); break;
    case ScrollBarCommand::PageUp: to -= geometry_.window_height(); break;
    case ScrollBarCommand::PageDown: to += geometry_.window_height(); break;
    case ScrollBarCommand::Top: to = 0; break;
    case ScrollBarCommand::Bottom: to = geometry_.content_height(); break;
    case ScrollBarCommand::Thumb: to = track_position; break;
    case ScrollBarCommand::Other: return;
  }
  target_ = static_cast<int>(std::clamp<std::int64_t>(to, 0, geometry_.end_position()));
}

ScrollBarState TouchScrollModel::scroll_bar_state() const {
  const int content = geometry_.content_height();
  // The position is clamped to 0..content, so a view pulled past an end shows the thumb at that
  // end instead of outside the range.
  return {content, geometry_.window_height(), std::clamp(position_, 0, content)};
}

void TouchScrollModel::scroll_by(int amount, bool elastic_flag, bool with_momentum) {
  if (amount == 0) return;
  const int end = geometry_.end_position();
  // Momentum is dropped when fling_overshot() decides that it would carry the view past an end,
  // and the elastic option applies resistance to the amount before the move. The result is held
  // between the geometry's lowest and highest positions.
  if (with_momentum && momentum_ != 0 && fling_overshot(momentum_, amount, position_, end)) momentum_ = 0;
  if (elastic_flag) amount = elastic(amount, position_, end);
  const std::int64_t wanted = static_cast<std::int64_t>(position_) + amount;
  const int now = static_cast<int>(
      std::clamp<std::int64_t>(wanted, geometry_.lowest_position(), geometry_.highest_position()));
  // A clamped move no longer matches the shifted buffer: draw it whole.
  if (now != wanted) buffer_current_ = false;
  if (now == position_) return;
  // pending_shift_ adds up the net movement since the last take_changes() so the painter can turn
  // its ring buffer by it; once it reaches a window height nothing of the old buffer can be
  // reused. For example, with a window 400 high, moves of 250 and then 200 sum to 450 and mark the
  // buffer stale.
  pending_shift_ += now - position_;
  position_ = now;
  if (std::abs(pending_shift_) >= geometry_.window_height()) buffer_current_ = false;
}

void TouchScrollModel::show_start() {
  // Momentum and target are cleared even when the view is already at the top, so nothing keeps
  // moving; pending_shift_ is dropped because the buffer is redrawn whole.
  momentum_ = 0;
  target_.reset();
  if (position_ == 0) return;
  position_ = 0;
  pending_shift_ = 0;
  buffer_current_ = false;
}

void TouchScrollModel::tick(std::uint64_t now_ms) {
  // Spring-back comes first, and only when neither a drag nor a target is active, so it does not
  // fight the finger or the animation.
  if (!dragging_ && !target_) {
    const int step = spring_back_step(position_, geometry_.end_position());
    if (step != 0) scroll_by(step, false, false);
  }
  if (momentum_ != 0) {
    // A press held longer than kHoldMs during a fling stops it if the pointer stayed within
    // kTapSlop; otherwise press_time_ is cleared so that the hold is not tested again.
    if (press_time_ != 0 && now_ms - press_time_ > static_cast<std::uint64_t>(kHoldMs)) {
      apply_tap_rule(last_point_);
      if (momentum_ != 0) press_time_ = 0;
    }
    if (momentum_ != 0) {
      // The per-tick move is the remaining momentum divided by 100 in integer division: a momentum
      // of 1250 moves 12 pixels, and one of -99 moves none while the decay goes on. scroll_by()
      // may also zero momentum at an end.
      const int left = momentum_ - momentum_decay(momentum_);
      momentum_ = left;
      scroll_by(left / 100, true, true);
    }
  }
  if (target_) {
    // The same bounds as any scroll, so that the target can be reached.
    const int to = std::clamp(*target_, geometry_.lowest_position(), geometry_.highest_position());
    target_ = to;
    if (position_ == to) {
      target_.reset();
    } else {
      // The target was clamped to the same bounds as the move, so the position can reach it; the
      // check below ends the animation once the position reaches or passes the target.
      const int step = target_step(to, position_);
      scroll_by(step, false, false);
      if ((step > 0 && position_ >= to) || (step < 0 && position_ <= to)) target_.reset();
    }
  }
}

void TouchScrollModel::press(int x, int y, std::uint64_t now_ms) {
  if (dragging_) cancel_press();  // a second button while the first is down starts over
  dragging_ = true;
  press_point_ = last_point_ = {x, y};
  click_possible_ = true;
  // The time is forced to at least 1 because 0 means that no hold is being timed.
  press_time_ = std::max<std::uint64_t>(now_ms, 1);
  target_.reset();
  // During a fling a press only stops it; it presses nothing.
  pressed_row_ = -1;
  if (momentum_ != 0) return;
  // Only a press on an item arms it (down and armed); a press on the row's empty area still shows
  // the row pressed for a possible row click.
  const ItemClick under = item_at(x, y);
  pressed_row_ = under.row;
  if (pressed_row_ < 0) return;
  ListRow& r = row(pressed_row_);
  if (under.item >= 0) {
    r.items[static_cast<std::size_t>(under.item)].set(scroll_list::kItemDown | scroll_list::kItemArmed, true);
    armed_ = under;
  }
  r.state = scroll_list::kRowPressed;
  mark_row(pressed_row_);
}

void TouchScrollModel::move(int x, int y) {
  if (dragging_) {
    // Vertical travel beyond kClickSlop turns the press into a drag for the rest of the press;
    // horizontal travel does not, but leaving the row area releases the pressed row.
    if (click_possible_ && std::abs(y - press_point_.y) > kClickSlop) {
      click_possible_ = false;
      // A press that became a drag clicks nothing, not even the button it
      // started on (the content follows the pointer, so it stays under it).
      disarm();
    }
    const bool outside = x < 0 || x >= geometry_.row_area_width();
    if (pressed_row_ >= 0 && (!click_possible_ || outside)) release_pressed_row();
    // Leaving the kTapSlop box in either axis means the press can no longer act as a tap that
    // stops a fling.
    if (press_time_ != 0 && (std::abs(x - press_point_.x) > kTapSlop || std::abs(y - press_point_.y) > kTapSlop))
      press_time_ = 0;
    // h is how far the content should move: a finger moving up by 10 pixels gives h = 10, which
    // scrolls down the content. A move against the current momentum cancels it, a jump beyond
    // kFlingStroke in one event adds to momentum (scaled by kFlingFactor) instead of moving, and a
    // smaller one moves the content directly with resistance.
    const int h = geometry_.content_height() < geometry_.window_height() ? 0 : last_point_.y - y;
    if ((momentum_ > 0 && h < 0) || (momentum_ < 0 && h > 0)) momentum_ = 0;
    if (std::abs(h) > kFlingStroke) {
      momentum_ = add_momentum(momentum_, static_cast<std::int64_t>(kFlingFactor) * h);
    } else if (h != 0) {
      scroll_by(h, true, false);
    }
    target_.reset();
    last_point_ = {x, y};
  }
  // Hover is updated with or without an active press.
  update_hover(x, y, false);
}

ReleaseResult TouchScrollModel::release(int x, int y) {
  ReleaseResult result;
  if (!dragging_) return result;
  dragging_ = false;
  last_point_ = {x, y};
  // A release within kTapSlop of the press point stops any fling, so a tap on a moving list only
  // halts it.
  apply_tap_rule({x, y});
  press_time_ = 0;
  // The armed item is settled first, so that the item under the pointer
  // shows pressed with its row for the pressed look.
  result.item_click = update_hover(x, y, true);
  // A row click needs the release to land on the row the press marked. pressed_row_ is already -1
  // when the press stopped a fling or turned into a drag, so neither of those clicks a row. The
  // row keeps kRowPressed until finish_row_click().
  const ItemClick under = item_at(x, y);
  if (pressed_row_ >= 0 && under.row == pressed_row_) {
    ListRow& r = row(pressed_row_);
    r.state = scroll_list::kRowPressed;
    if (under.item >= 0) r.items[static_cast<std::size_t>(under.item)].set(scroll_list::kItemDown, true);
    mark_row(pressed_row_);
    result.clicked_row = pressed_row_;
    pressed_row_ = -1;
  } else {
    // Released off the row it pressed: it must not keep its pressed look.
    release_pressed_row();
  }
  return result;
}

// Clears the pressed look that release() left; the index is checked because the rows may have been
// rebuilt in between.
void TouchScrollModel::finish_row_click(int index) {
  if (index < 0 || index >= row_count()) return;
  ListRow& r = row(index);
  r.state = scroll_list::kRowNormal;
  for (auto& item : r.items) item.set(scroll_list::kItemDown, false);
  mark_row(index);
}

// Undoes what press() set up without reporting any click; momentum is left as it is.
void TouchScrollModel::cancel_press() {
  dragging_ = false;
  press_time_ = 0;
  click_possible_ = false;
  disarm();
  release_pressed_row();
}

void TouchScrollModel::pointer_left() {
  const IndexRange visible = visible_rows();
  for (int i = visible.first; i <= visible.last; ++i) {
    bool changed = false;
    for (auto& item : row(i).items) {
      if (!item.has(scroll_list::kItemHover)) continue;
      item.set(scroll_list::kItemHover, false);
      changed = true;
    }
    if (changed) mark_row(i);
  }
}

void TouchScrollModel::release_pressed_row() {
  if (pressed_row_ < 0) return;
  ListRow& r = row(pressed_row_);
  r.state = scroll_list::kRowNormal;
  for (auto& item : r.items) item.set(scroll_list::kItemDown, false);
  mark_row(pressed_row_);
  pressed_row_ = -1;
}

void TouchScrollModel::disarm() {
  // The armed item is checked first because the rows may have been removed or rebuilt since the
  // press; armed_ is reset in either case.
  if (valid_item(armed_.row, armed_.item)) {
    row(armed_.row).items[static_cast<std::size_t>(armed_.item)].set(scroll_list::kItemArmed | scroll_list::kItemDown,
                                                                      false);
    mark_row(armed_.row);
  }
  armed_ = {};
}

void TouchScrollModel::apply_tap_rule(Point pointer) {
  // While momentum is not zero, a pointer within kTapSlop of the press point in both axes stops
  // the fling.
  if (momentum_ != 0 && std::abs(pointer.x - press_point_.x) <= kTapSlop &&
      std::abs(pointer.y - press_point_.y) <= kTapSlop)
    momentum_ = 0;
}

bool TouchScrollModel::valid_item(int r, int item) const {
  return r >= 0 && r < row_count() && item >= 0 && item < static_cast<int>(row(r).items.size());
}

// A click is returned only on release and only with the pointer still over the armed item. During
// the press, the armed item shows down only while the pointer is over it, and it is skipped in the
// hover pass. Each other visible item is hovered exactly when it is under the pointer.
std::optional<ItemClick> TouchScrollModel::update_hover(int x, int y, bool releasing) {
  const ItemClick over_at = item_at(x, y);
  const int over_row = over_at.row, over_item = over_at.item;
  std::optional<ItemClick> click;
  // The armed item is followed even when it scrolled out of sight.
  if (valid_item(armed_.row, armed_.item)) {
    ListItem& item = row(armed_.row).items[static_cast<std::size_t>(armed_.item)];
    const bool over = armed_.row == over_row && armed_.item == over_item;
    const unsigned before = item.flags;
    if (releasing) {
      item.set(scroll_list::kItemArmed | scroll_list::kItemDown, false);
      if (over) click = armed_;
    } else {
      item.set(scroll_list::kItemDown, over);
    }
    if (item.flags != before) mark_row(armed_.row);
  }
  if (releasing) armed_ = {};
  const IndexRange visible = visible_rows();
  for (int i = visible.first; i <= visible.last; ++i) {
    auto& items = row(i).items;
    bool changed = false;
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
      if (i == armed_.row && k == armed_.item) continue;
      ListItem& item = items[static_cast<std::size_t>(k)];
      const unsigned before = item.flags;
      item.set(scroll_list::kItemHover, i == over_row && k == over_item);
      changed = changed || item.flags != before;
    }
    if (changed) mark_row(i);
  }
  return click;
}

int TouchScrollModel::row_at(int x, int y) const { return geometry_.hit(x, y, position_).index; }

// Items are tested in order, in the row-relative coordinates of the hit, so where boxes overlap
// the lower index wins.
ItemClick TouchScrollModel::item_at(int x, int y) const {
  const CellHit hit = geometry_.hit(x, y, position_);
  if (hit.index < 0) return {};
  const auto& items = row(hit.index).items;
  for (int k = 0; k < static_cast<int>(items.size()); ++k)
    if (items[static_cast<std::size_t>(k)].box.contains(hit.x, hit.y)) return {hit.index, k};
  return {hit.index, -1};
}

ViewChanges TouchScrollModel::take_changes() {
  ViewChanges changes;
  // A full redraw discards the shift, because the whole buffer is drawn at the current position.
  changes.full = !buffer_current_;
  changes.shift = changes.full ? 0 : pending_shift_;
  changes.rows = std::move(changed_rows_);
  // The window brings the buffer up to date with what it takes.
  changed_rows_.clear();
  pending_shift_ = 0;
  buffer_current_ = true;
  return changes;
}
