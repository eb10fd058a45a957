#include "toolkit/touch_scroll_model.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scroll_list;

namespace {
constexpr int kRow = 78;
constexpr int kHeight = 600;

// A list 800 x 600 with rows of 78 px; every row has a "show" and a "more"
// button at the same place.
class TouchScrollModelTest : public testing::Test {
 protected:
  void fill(int rows) {
    m.set_scroll_bar_width(17);
    m.set_row_height(kRow);
    m.set_window(800, kHeight);
    for (int i = 0; i < rows; ++i) {
      ListRow& r = m.add_row();
      r.data = i;
      r.items.push_back({L"show", {400, 20, 40, 30}});
      r.items.push_back({L"more", {500, 20, 40, 30}});
    }
    m.take_changes();
  }
  // Window y of the middle of a row's buttons.
  int button_y(int row) const { return row * kRow + 35 - m.position(); }
  void drag(int x, int from_y, int to_y, int step) {
    m.press(x, from_y, 1000);
    for (int y = from_y; y != to_y;) {
      y = step > 0 ? std::min(y + step, to_y) : std::max(y + step, to_y);
      m.move(x, y);
    }
  }
  TouchScrollModel m;
};
}  // namespace

TEST_F(TouchScrollModelTest, ShortStrokesFollowThePointerAndAFastOneBecomesMomentum) {
  fill(20);
  m.press(100, 300, 1000);
  m.move(100, 280);  // 20 px: moved at once
  EXPECT_EQ(m.position(), 20);
  EXPECT_EQ(m.momentum(), 0);
  m.move(100, 250);  // 30 px: turned into momentum instead
  EXPECT_EQ(m.position(), 20);
  EXPECT_EQ(m.momentum(), 600);
  m.move(100, 240);  // a slow stroke the same way adds nothing but moves
  EXPECT_EQ(m.position(), 30);
  EXPECT_EQ(m.momentum(), 600);
  m.move(100, 245);  // a stroke the other way stops the fling and moves back
  EXPECT_EQ(m.momentum(), 0);
  EXPECT_EQ(m.position(), 25);
}

TEST_F(TouchScrollModelTest, MomentumDecaysEachTickAndScrollsWhatIsLeftInHundredths) {
  fill(40);
  struct Case {
    int start, momentum, momentum_after, position_after;
  } cases[] = {
      {0, 1000, 967, 9}, {0, 50, 40, 0}, {0, 5, 0, 0}, {1000, -1000, -967, 991}, {1000, -50, -40, 1000},
  };
  for (const auto& c : cases) {
    m.scroll_by(c.start - m.position(), false, false);
    m.set_momentum(c.momentum);
    m.tick(5000);
    EXPECT_EQ(m.momentum(), c.momentum_after) << c.momentum;
    EXPECT_EQ(m.position(), c.position_after) << c.momentum;
  }
  // Left alone, a fling comes to rest.
  m.set_momentum(4000);
  for (int i = 0; i < 500 && m.momentum() != 0; ++i) m.tick(5000);
  EXPECT_EQ(m.momentum(), 0);
}

TEST_F(TouchScrollModelTest, PulledPastTheTopMovesAtHalfSpeedAndSpringsBack) {
  fill(20);
  drag(100, 100, 200, 20);  // the pointer moves down 100 px in strokes of 20
  EXPECT_EQ(m.position(), -60);  // the first stroke in full, then each one halved
  EXPECT_EQ(m.release(100, 200).clicked_row, -1);
  int ticks = 0;
  while (m.position() < 0) {
    const int before = m.position();
    m.tick(9000);
    EXPECT_EQ(m.position() - before, std::min(std::max(-before / 5, 1), -before)) << "from " << before;
    ASSERT_LT(++ticks, 100);
  }
  EXPECT_EQ(m.position(), 0);
  m.tick(9000);
  EXPECT_EQ(m.position(), 0);

  // Past the bottom the same, and while the pointer still holds the list
  // nothing springs back.
  m.scroll_by(960 - m.position(), false, false);
  drag(100, 500, 400, -20);
  EXPECT_EQ(m.position(), 960 + 20 + 10 + 10 + 10 + 10);
  m.tick(9000);
  EXPECT_EQ(m.position(), 1020);
  m.release(100, 400);
  m.tick(9000);
  EXPECT_EQ(m.position(), 1020 - 12);
}

TEST_F(TouchScrollModelTest, ATapShowsThePressedRowThenClicksItAndItsButton) {
  fill(10);
  // A press that wanders less than 10 px up or down is still a click.
  m.press(100, 3 * kRow + 10, 1000);
  EXPECT_EQ(m.row(3).state, kRowPressed);
  m.move(104, 3 * kRow + 19);
  ReleaseResult r = m.release(104, 3 * kRow + 19);
  EXPECT_EQ(r.clicked_row, 3);
  EXPECT_FALSE(r.item_click);
  EXPECT_EQ(m.row(3).state, kRowPressed);  // the pressed look, until:
  m.finish_row_click(3);
  EXPECT_EQ(m.row(3).state, kRowNormal);

  // A press on a button and a release over it click the button too; the
  // button shows down with its row during the pressed look.
  m.press(410, button_y(1), 2000);
  EXPECT_EQ(m.row(1).items[0].draw_state(), kItemDrawDown);
  r = m.release(420, button_y(1) + 5);
  EXPECT_EQ(r.clicked_row, 1);
  ASSERT_TRUE(r.item_click);
  EXPECT_EQ(r.item_click->row, 1);
  EXPECT_EQ(r.item_click->item, 0);
  EXPECT_EQ(m.row(1).items[0].draw_state(), kItemDrawDown);
  m.finish_row_click(1);
  EXPECT_EQ(m.row(1).items[0].draw_state(), kItemDrawHover);  // still under the pointer
  EXPECT_FALSE(m.row(1).items[0].has(kItemArmed));
}

TEST_F(TouchScrollModelTest, ButtonsClickOnlyWhenPressAndReleaseMeetOnThem) {
  fill(10);
  // Off the button and back on: a click, like any push button.
  m.press(410, button_y(2), 1000);
  m.move(300, button_y(2));
  EXPECT_EQ(m.row(2).items[0].draw_state(), kItemDrawNormal);
  m.move(410, button_y(2));
  EXPECT_EQ(m.row(2).items[0].draw_state(), kItemDrawDown);
  ReleaseResult r = m.release(410, button_y(2));
  ASSERT_TRUE(r.item_click);
  m.finish_row_click(r.clicked_row);

  // Released over the other button of the row: the row is clicked, no button.
  m.press(410, button_y(2), 2000);
  r = m.release(510, button_y(2));
  EXPECT_EQ(r.clicked_row, 2);
  EXPECT_FALSE(r.item_click);
  m.finish_row_click(2);

  // Pressed on a button, then dragged: the content follows the pointer, so
  // the button stays under it, yet a drag clicks nothing.
  const int y0 = button_y(2);
  m.press(410, y0, 3000);
  for (int y = y0 - 5; y >= y0 - 15; y -= 5) m.move(410, y);
  EXPECT_EQ(m.position(), 15);
  EXPECT_EQ(m.row(2).state, kRowNormal);
  EXPECT_EQ(m.row(2).items[0].draw_state(), kItemDrawHover);
  r = m.release(410, y0 - 15);
  EXPECT_EQ(r.clicked_row, -1);
  EXPECT_FALSE(r.item_click);

  // Released over the next row, within the click distance: nothing is
  // clicked and the pressed row does not keep its pressed look.
  m.scroll_by(-m.position(), false, false);
  m.press(100, 4 * kRow - 3, 4000);
  r = m.release(100, 4 * kRow + 4);
  EXPECT_EQ(r.clicked_row, -1);
  EXPECT_EQ(m.row(3).state, kRowNormal);
  EXPECT_EQ(m.row(4).state, kRowNormal);

  // Dragged sideways onto the scroll bar: the press lets go of its row.
  m.press(100, 100, 5000);
  m.move(790, 100);
  EXPECT_EQ(m.row(1).state, kRowNormal);
  EXPECT_EQ(m.release(100, 100).clicked_row, -1);
}

TEST_F(TouchScrollModelTest, APressDuringAFlingStopsItAndPressesNothing) {
  fill(40);
  m.set_momentum(3000);
  m.press(100, 100, 1000);
  EXPECT_EQ(m.pressed_row(), -1);
  EXPECT_EQ(m.row(1).state, kRowNormal);
  m.move(110, 92);  // within 14 px of the press: still a tap
  ReleaseResult r = m.release(110, 92);
  EXPECT_EQ(m.momentum(), 0);
  EXPECT_EQ(r.clicked_row, -1);

  // A tap that moved further is a new stroke: the fling goes on.
  m.set_momentum(3000);
  m.press(100, 100, 2000);
  m.move(100, 99);
  m.move(100, 84);
  m.release(100, 84);
  EXPECT_GT(m.momentum(), 0);

  // Holding the pointer still for more than 200 ms stops the fling on the
  // next tick, before the button is let go.
  m.set_momentum(3000);
  m.press(100, 100, 3000);
  m.tick(3200);
  EXPECT_GT(m.momentum(), 0);
  m.tick(3201);
  EXPECT_EQ(m.momentum(), 0);
  m.release(100, 100);
}

TEST_F(TouchScrollModelTest, ScrollBarAndKeysAnimateToATargetInFifths) {
  fill(20);  // content 1560, the last full view at 960
  m.scroll_bar_command(ScrollBarCommand::PageDown, 0);
  ASSERT_EQ(m.target(), kHeight);
  int ticks = 0;
  while (m.target()) {
    const int before = m.position();
    m.tick(1000);
    EXPECT_EQ(m.position() - before, std::max((kHeight - before) / 5, 1)) << "from " << before;
    ASSERT_LT(++ticks, 100);
  }
  EXPECT_EQ(m.position(), kHeight);

  struct Step {
    ScrollBarCommand command;
    int track;
    int target;
  } steps[] = {
      {ScrollBarCommand::LineDown, 0, 678}, {ScrollBarCommand::LineDown, 0, 756},  // adds to the target
      {ScrollBarCommand::PageDown, 0, 960},                                        // kept inside the content
      {ScrollBarCommand::Top, 0, 0},        {ScrollBarCommand::LineUp, 0, 0},
      {ScrollBarCommand::Bottom, 0, 960},   {ScrollBarCommand::Thumb, 333, 333},
      {ScrollBarCommand::PageUp, 0, 0},
  };
  for (const auto& s : steps) {
    m.scroll_bar_command(s.command, s.track);
    EXPECT_EQ(m.target(), s.target);
  }
  m.scroll_for_key(ListKey::End);
  EXPECT_EQ(m.target(), 960);
  m.scroll_for_key(ListKey::Up);
  EXPECT_EQ(m.target(), 960 - kRow);
  m.scroll_for_key(ListKey::Home);
  m.scroll_for_key(ListKey::Down);
  EXPECT_EQ(m.target(), kRow);
  m.press(10, 10, 1000);  // a press cancels the animation
  EXPECT_FALSE(m.target());
  m.release(10, 10);

  m.scroll_to(kScrollBottom);
  for (int i = 0; i < 100 && m.target(); ++i) m.tick(1000);
  EXPECT_EQ(m.position(), 960);
  EXPECT_EQ(m.scroll_bar_state(), (ScrollBarState{1560, kHeight, 960}));
}

TEST_F(TouchScrollModelTest, ShowStartPutsTheFirstRowAtTheTopWithNothingLeftMoving) {
  fill(20);
  m.scroll_by(500, false, false);
  m.scroll_for_key(ListKey::End);
  m.set_momentum(4000);
  m.take_changes();
  m.show_start();
  EXPECT_EQ(m.position(), 0);
  EXPECT_FALSE(m.target());
  EXPECT_EQ(m.momentum(), 0);
  EXPECT_TRUE(m.take_changes().full);
  m.tick(1000);
  EXPECT_EQ(m.position(), 0);
  m.show_start();  // already there: nothing to draw
  EXPECT_FALSE(m.take_changes().full);
}

TEST_F(TouchScrollModelTest, FewerRowsThanFitNeitherDragNorScrollAway) {
  fill(3);
  drag(100, 300, 200, -10);
  EXPECT_EQ(m.position(), 0);
  drag(100, 200, 100, -50);
  EXPECT_EQ(m.momentum(), 0);
  m.release(100, 100);
  m.wheel(-120);
  EXPECT_EQ(m.momentum(), 0);
  // The end of such a list is its start: keys and the scroll bar stay at 0.
  for (ListKey key : {ListKey::End, ListKey::PageDown, ListKey::Down}) {
    m.scroll_for_key(key);
    EXPECT_EQ(m.target(), 0);
  }
  m.scroll_bar_command(ScrollBarCommand::Bottom, 0);
  EXPECT_EQ(m.target(), 0);
  for (int i = 0; i < 10; ++i) m.tick(1000);
  EXPECT_EQ(m.position(), 0);
  EXPECT_EQ(m.scroll_bar_state(), (ScrollBarState{234, kHeight, 0}));
}

TEST_F(TouchScrollModelTest, HoverFollowsThePointerAndDownWinsOverHoverAndActive) {
  fill(10);
  m.row(0).items[1].set(kItemActive, true);
  EXPECT_EQ(m.row(0).items[1].draw_state(), kItemDrawActive);
  m.take_changes();
  m.move(510, button_y(0));
  EXPECT_EQ(m.row(0).items[1].draw_state(), kItemDrawHover);
  EXPECT_EQ(m.row(0).items[0].draw_state(), kItemDrawNormal);
  EXPECT_EQ(m.take_changes().rows, std::vector<int>{0});
  m.move(511, button_y(0));
  EXPECT_TRUE(m.take_changes().rows.empty());  // nothing changed, nothing redrawn
  m.move(410, button_y(1));
  EXPECT_EQ(m.row(0).items[1].draw_state(), kItemDrawActive);
  EXPECT_EQ(m.row(1).items[0].draw_state(), kItemDrawHover);
  m.press(410, button_y(1), 1000);
  EXPECT_EQ(m.row(1).items[0].draw_state(), kItemDrawDown);
  m.cancel_press();  // the capture went elsewhere: nothing stays pressed
  EXPECT_EQ(m.row(1).state, kRowNormal);
  EXPECT_FALSE(m.row(1).items[0].has(kItemDown) || m.row(1).items[0].has(kItemArmed));
  EXPECT_FALSE(m.dragging());
  m.pointer_left();
  EXPECT_EQ(m.row(1).items[0].draw_state(), kItemDrawNormal);
}

TEST_F(TouchScrollModelTest, ChangesTellTheWindowWhatToDraw) {
  fill(20);
  m.press(100, 300, 1000);
  m.move(100, 290);
  m.move(100, 280);
  ViewChanges c = m.take_changes();
  EXPECT_FALSE(c.full);
  EXPECT_EQ(c.shift, 20);  // two strokes shift the buffer once
  EXPECT_EQ(c.rows, std::vector<int>{3});  // the press became a drag: its row let go
  m.release(100, 280);
  m.tick(1000);
  c = m.take_changes();
  EXPECT_EQ(c.shift, 0);
  EXPECT_FALSE(c.full);

  // Pushed against the limit of the view: the clamped move is drawn whole.
  m.scroll_by(m.geometry().highest_position() + 50 - m.position(), false, false);
  c = m.take_changes();
  EXPECT_TRUE(c.full);
  EXPECT_EQ(m.position(), m.geometry().highest_position());
  // A jump of a whole window is drawn whole too.
  m.scroll_by(-kHeight, false, false);
  EXPECT_TRUE(m.take_changes().full);
  m.scroll_by(-kHeight + 1, false, false);
  EXPECT_EQ(m.take_changes().shift, -kHeight + 1);

  m.row_changed(7);
  m.row_changed(7);
  EXPECT_EQ(m.take_changes().rows, std::vector<int>{7});
  m.set_window(900, 700);  // resized: every row is laid out again and the view is drawn anew
  EXPECT_TRUE(m.take_changes().full);
  EXPECT_TRUE(m.row(12).needs_layout);
  EXPECT_EQ(m.row(12).width, 900 - 17 - 1);
  EXPECT_EQ(m.row(12).height, kRow);
}
