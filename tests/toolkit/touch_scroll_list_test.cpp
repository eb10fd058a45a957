// The touch-scrolling list as a real window under the display: messages
// and synthesised mouse input drive it; what it scrolls, draws and clicks
// is checked on the owner's side.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/window_capture.h"
#include "toolkit/sample_album_list.h"
#include "toolkit/toolkit_theme.h"
#include "toolkit/touch_scroll_physics.h"

namespace {
// Wide enough for the buttons of a row with one result group at 144 DPI.
constexpr int kWidth = 1240, kHeight = 600, kRows = 30;

void pump(int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(1);
  } while (static_cast<int>(GetTickCount() - end) < 0);
}

template <class Done>
bool pump_until(Done done, int timeout_ms = 10000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(timeout_ms)) return false;
    pump(5);
  }
  return true;
}

// Records the position after every tick of the list's timer.
class TickRecordingList : public SampleAlbumList {
 public:
  std::vector<int> ticks;
  void OnTimer(std::uint64_t id, std::uintptr_t data) override {
    SampleAlbumList::OnTimer(id, data);
    if (id == scrollTimer()) ticks.push_back(position());
  }
};

class TouchScrollListTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.create(L"list", RECT{0, 0, kWidth + 20, kHeight + 20}, WS_POPUP | WS_VISIBLE, 0, nullptr));
    row_height = SampleAlbumList::standardRowHeight();
    ASSERT_TRUE(list.create(parent.hwnd(), 10, 10, kWidth, kHeight, row_height));
    list.fill(kRows);
    SetForegroundWindow(parent.hwnd());
    UpdateWindow(parent.hwnd());
    pump(50);
    list.drawn.clear();
  }

  // Synthesised mouse input at a point of the list's client area.
  void mouse(DWORD flags, int x, int y) {
    POINT p{x, y};
    ClientToScreen(list.hwnd(), &p);
    mouse_at_screen({flags}, p);
  }
  // Each flag is one input at the point, all sent before anything is
  // dispatched (a press on the scroll bar runs a loop of its own that only
  // the release ends).
  static void mouse_at_screen(std::initializer_list<DWORD> flags, POINT p) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> inputs;
    for (DWORD f : flags) {
      INPUT in{};
      in.type = INPUT_MOUSE;
      in.mi.dx = (p.x * 65536 + w - 1) / w;
      in.mi.dy = (p.y * 65536 + h - 1) / h;
      in.mi.dwFlags = f | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
      inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    pump(30);
  }
  void move(int x, int y) { mouse(0, x, y); }
  void down(int x, int y) { mouse(MOUSEEVENTF_LEFTDOWN, x, y); }
  void up(int x, int y) { mouse(MOUSEEVENTF_LEFTUP, x, y); }

  // The middle of an item of a row, in list client coordinates.
  POINT item_centre(int row, int item) {
    const ItemBox& b = list.row(row).items[static_cast<std::size_t>(item)].box;
    const POINT centre{b.left + b.width / 2, row * row_height - list.position() + b.top + b.height / 2};
    EXPECT_LT(centre.x, list.model().geometry().row_area_width());
    return centre;
  }

  XWindow parent;
  TickRecordingList list;
  int row_height = 0;
};

// The pixels of the list's top-left corner as the window shows them.
std::vector<std::uint32_t> grab(HWND window, int width, int height) {
  return window_pixels(window, RECT{0, 0, width, height});
}
}  // namespace

TEST_F(TouchScrollListTest, AVisibleChildWithScrollBarPenSwitchesAndTimer) {
  const LONG_PTR style = GetWindowLongPtrW(list.hwnd(), GWL_STYLE);
  EXPECT_TRUE((style & WS_CHILD) && (style & WS_VISIBLE) && (style & WS_VSCROLL));
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(GetPropW(list.hwnd(), L"MicrosoftTabletPenServiceProperty")), 0x10001u);
  EXPECT_NE(list.scrollTimer(), 0u);
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list.hwnd(), SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, kRows * row_height);
  EXPECT_EQ(info.nPage, static_cast<UINT>(kHeight));
  RECT client;
  GetClientRect(list.hwnd(), &client);
  EXPECT_EQ(client.right, kWidth - GetSystemMetrics(SM_CXVSCROLL));

  list.resize(800, 300);
  ASSERT_TRUE(GetScrollInfo(list.hwnd(), SB_VERT, &info));
  EXPECT_EQ(info.nPage, 300u);
  EXPECT_EQ(list.model().geometry().column_width(), 800 - GetSystemMetrics(SM_CXVSCROLL) - 1);
  list.resize(kWidth, kHeight);

  // Rows rebuilt without a word to the list, then a paint of one corner:
  // the whole picture follows. The light theme's background shows left of
  // the covers and below the last row; the scroll bar stays, disabled.
  {
    auto lock = list.lockRows();
    list.removeRows();
    for (int i = 0; i < 2; ++i) {
      ListRow& r = list.addRow();
      for (const wchar_t* id : {L"show", L"ignore", L"more"}) r.items.push_back({id, {}, 0});
    }
  }
  const RECT corner{0, 0, 8, 8};
  InvalidateRect(list.hwnd(), &corner, FALSE);
  UpdateWindow(list.hwnd());
  const auto pixels = grab(list.hwnd(), client.right, kHeight);
  EXPECT_EQ(pixels[static_cast<std::size_t>(5 * client.right + 2)], 0xFFFFFFu);
  EXPECT_EQ(pixels[static_cast<std::size_t>((kHeight - 10) * client.right + 40)], 0xFFFFFFu);  // where a cover was
  ASSERT_TRUE(GetScrollInfo(list.hwnd(), SB_VERT, &info));
  EXPECT_EQ(info.nMax, 2 * row_height);
  GetClientRect(list.hwnd(), &client);
  EXPECT_EQ(client.right, kWidth - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(TouchScrollListTest, DraggingMovesTheListWithThePointerAndClicksNothing) {
  down(300, 2 * row_height + 10);
  for (int i = 1; i <= 5; ++i) move(300, 2 * row_height + 10 - 10 * i);
  EXPECT_EQ(list.position(), 50);
  EXPECT_EQ(list.momentum(), 0);
  up(300, 2 * row_height - 40);
  pump(100);
  EXPECT_EQ(list.position(), 50);
  EXPECT_TRUE(list.rows_clicked.empty());
  // The press showed its row pressed and let go of it once it was a drag.
  ASSERT_FALSE(list.drawn.empty());
  EXPECT_EQ(list.drawn.front().row, 2);
  EXPECT_EQ(list.drawn.front().state, scroll_list::kRowPressed);
  EXPECT_EQ(list.row(2).state, scroll_list::kRowNormal);
}

TEST_F(TouchScrollListTest, AFlingGlidesOnAndComesToRest) {
  down(300, 300);
  move(300, 260);  // 40 px between two mouse messages: a fling
  up(300, 260);
  ASSERT_TRUE(pump_until([&] { return list.momentum() == 0; }));
  // Every tick moves what is left of the momentum after its decay.
  int momentum = 40 * scroll_physics::kFlingFactor, expected = 0;
  while (momentum != 0) {
    momentum -= scroll_physics::momentum_decay(momentum);
    expected += momentum / 100;
  }
  EXPECT_EQ(list.position(), expected);
  EXPECT_GT(expected, 100);
}

TEST_F(TouchScrollListTest, ATapStopsAFlingAndPressesNothing) {
  list.setMomentum(3000);
  pump(100);
  ASSERT_GT(list.position(), 0);
  down(300, 300);
  up(302, 303);
  EXPECT_EQ(list.momentum(), 0);
  const int stopped = list.position();
  pump(150);
  EXPECT_EQ(list.position(), stopped);
  EXPECT_TRUE(list.rows_clicked.empty());
}

TEST_F(TouchScrollListTest, AClickShowsTheRowPressedForAMomentThenReportsIt) {
  const DWORD pressed_at = GetTickCount();
  down(300, 3 * row_height + 10);
  up(300, 3 * row_height + 12);
  ASSERT_TRUE(pump_until([&] { return !list.rows_clicked.empty(); }));
  EXPECT_EQ(list.rows_clicked, std::vector<int>{3});
  EXPECT_GE(list.last_row_click_tick - pressed_at, 170u);  // the pressed look stays 180 ms
  // Drawn pressed, then normal again before the click was reported.
  bool pressed = false, normal_after = false;
  for (const auto& d : list.drawn) {
    if (d.row != 3) continue;
    if (d.state == scroll_list::kRowPressed) pressed = true;
    if (pressed && d.state == scroll_list::kRowNormal) normal_after = true;
  }
  EXPECT_TRUE(pressed && normal_after);
  EXPECT_TRUE(list.items_clicked.empty());
}

TEST_F(TouchScrollListTest, AnItemIsClickedWhenPressAndReleaseMeetOnIt) {
  const POINT show = item_centre(3, 0);
  down(show.x, show.y);
  up(show.x + 2, show.y + 2);
  ASSERT_TRUE(pump_until([&] { return !list.items_clicked.empty(); }));
  EXPECT_EQ(list.items_clicked[0].row, 3);
  EXPECT_EQ(list.items_clicked[0].item, 0);
  EXPECT_EQ(list.rows_clicked, std::vector<int>{3});

  // Pressed on "more", released over "ignore": the row, but no item.
  list.items_clicked.clear();
  const POINT more = item_centre(3, 2), ignore = item_centre(3, 1);
  down(more.x, more.y);
  move(ignore.x, ignore.y);
  up(ignore.x, ignore.y);
  ASSERT_TRUE(pump_until([&] { return list.rows_clicked.size() == 2; }));
  EXPECT_TRUE(list.items_clicked.empty());
}

TEST_F(TouchScrollListTest, PageDownOnTheScrollBarGlidesThereInFifths) {
  RECT window;
  GetWindowRect(list.hwnd(), &window);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // Below the thumb, above the arrow.
  mouse_at_screen({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}, {window.right - bar / 2, window.bottom - bar - 20});
  ASSERT_TRUE(pump_until([&] { return list.position() == kHeight && !list.model().target(); }))
      << "position " << list.position();
  std::size_t first = 0;
  while (first < list.ticks.size() && list.ticks[first] == 0) ++first;
  ASSERT_LT(first, list.ticks.size());
  int before = 0;
  for (std::size_t i = first; i < list.ticks.size() && before < kHeight; ++i) {
    EXPECT_EQ(list.ticks[i] - before, std::max((kHeight - before) / 5, 1)) << "tick " << i << " from " << before;
    before = list.ticks[i];
  }
  EXPECT_EQ(before, kHeight);
}

TEST_F(TouchScrollListTest, KeysScrollToTheirTargets) {
  const int end = kRows * row_height - kHeight;
  struct Step {
    UINT key;
    int position;
  } steps[] = {{VK_NEXT, kHeight}, {VK_END, end}, {VK_PRIOR, end - kHeight}, {VK_HOME, 0}, {VK_DOWN, row_height}};
  for (const auto& s : steps) {
    ASSERT_TRUE(list.scrollForKey(s.key));
    EXPECT_TRUE(pump_until([&] { return list.position() == s.position && !list.model().target(); })) << s.key;
  }
  EXPECT_FALSE(list.scrollForKey('A'));
}

TEST_F(TouchScrollListTest, HoverFollowsThePointerAndLeavesWithIt) {
  const POINT more = item_centre(3, 2);
  move(more.x, more.y);
  ASSERT_TRUE(pump_until([&] { return list.row(3).items[2].draw_state() == scroll_list::kItemDrawHover; }));
  ASSERT_FALSE(list.drawn.empty());
  EXPECT_EQ(list.drawn.back().row, 3);
  EXPECT_EQ(list.drawn.back().item_states[2], scroll_list::kItemDrawHover);
  move(300, more.y);
  EXPECT_EQ(list.row(3).items[2].draw_state(), scroll_list::kItemDrawNormal);
  move(more.x, more.y);
  mouse_at_screen({0}, {5, 5});  // onto the parent, outside the list
  EXPECT_TRUE(pump_until([&] { return list.row(3).items[2].draw_state() == scroll_list::kItemDrawNormal; }));
}

TEST_F(TouchScrollListTest, AnotherWindowTakingTheMouseEndsThePress) {
  const POINT show = item_centre(2, 0);
  down(show.x, show.y);
  ASSERT_TRUE(list.model().dragging());
  SetCapture(parent.hwnd());
  EXPECT_FALSE(list.model().dragging());
  EXPECT_EQ(list.row(2).state, scroll_list::kRowNormal);
  EXPECT_FALSE(list.row(2).items[0].has(scroll_list::kItemDown) || list.row(2).items[0].has(scroll_list::kItemArmed));
  up(show.x, show.y);
  ReleaseCapture();
  pump(250);
  EXPECT_TRUE(list.rows_clicked.empty());
  EXPECT_TRUE(list.items_clicked.empty());
}

// Shifting the buffer and drawing only the uncovered strips, with rows from
// the cache, must leave exactly the picture that drawing everything gives.
TEST_F(TouchScrollListTest, StripsAndCachedRowsAddUpToTheWholePicture) {
  RECT client;
  GetClientRect(list.hwnd(), &client);
  for (bool cache : {true, false}) {
    list.setDrawingShortcuts(true, cache);
    const auto send = [&](UINT msg, int x, int y) {
      SendMessageW(list.hwnd(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    };
    // Press a row (its look changes twice on the way), then drag up in odd
    // steps across row edges and back down, hovering a button at the end.
    int y = 400;
    send(WM_LBUTTONDOWN, 300, y);
    for (int i = 0; i < 40; ++i) send(WM_MOUSEMOVE, 300, y -= 7);
    for (int i = 0; i < 15; ++i) send(WM_MOUSEMOVE, 300, y += 13);
    send(WM_LBUTTONUP, 300, y);
    // Row 2 has just come in at the top: its drawing is in the cache.
    const POINT more = item_centre(2, 2);
    send(WM_MOUSEMOVE, more.x, more.y);
    ASSERT_EQ(list.row(2).items[2].draw_state(), scroll_list::kItemDrawHover);
    UpdateWindow(list.hwnd());
    const auto shifted = grab(list.hwnd(), client.right, client.bottom);
    list.redrawAll();
    UpdateWindow(list.hwnd());
    const auto whole = grab(list.hwnd(), client.right, client.bottom);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != shifted[i];
    EXPECT_EQ(differing, 0u) << "row cache " << cache << ", position " << list.position();
  }
}

TEST_F(TouchScrollListTest, TheTimerWaitsForTheListLockAndPaintingGoesOnWithoutIt) {
  list.setMomentum(3000);
  std::atomic<bool> held{false};
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    auto lock = list.lockRows();
    held = true;
    WaitForSingleObject(done, INFINITE);
  });
  while (!held) Sleep(1);
  SendMessageW(list.hwnd(), WM_TIMER, static_cast<WPARAM>(list.scrollTimer()), 0);
  EXPECT_EQ(list.momentum(), 3000);  // the tick gave up and left everything as it was
  EXPECT_EQ(list.position(), 0);
  const DWORD start = GetTickCount();
  RedrawWindow(list.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GE(GetTickCount() - start, 450u);  // it waited, then painted anyway
  SetEvent(done);
  holder.join();
  CloseHandle(done);
  SendMessageW(list.hwnd(), WM_TIMER, static_cast<WPARAM>(list.scrollTimer()), 0);
  EXPECT_LT(list.momentum(), 3000);
  EXPECT_GT(list.position(), 0);
}

// Pictures to look at: rows scrolled part way, a hovered button, then a
// pressed row with its pressed button, in both themes (and, run in the
// 144-DPI prefix, at 144 DPI).
TEST_F(TouchScrollListTest, ScreenshotsInBothThemes) {
  struct LightAfterwards {
    ~LightAfterwards() { switch_toolkit_theme(false); }
  } light_afterwards;
  for (bool dark : {false, true}) {
    switch_toolkit_theme(dark);
    ShowWindow(list.hwnd(), SW_HIDE);
    TickRecordingList themed;
    ASSERT_TRUE(themed.create(parent.hwnd(), 10, 10, kWidth, kHeight, row_height));
    themed.fill(kRows);
    UpdateWindow(themed.hwnd());
    const auto send = [&](UINT msg, int x, int y) {
      SendMessageW(themed.hwnd(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    };
    send(WM_LBUTTONDOWN, 300, 300);
    for (int y = 290; y >= 260; y -= 10) send(WM_MOUSEMOVE, 300, y);
    send(WM_LBUTTONUP, 300, 260);
    ASSERT_EQ(themed.position(), 40);
    // The theme's background left of the covers: white, or red 0x1A, green 0x22, blue 0x29.
    const auto pixels = grab(themed.hwnd(), 4, 4);
    EXPECT_EQ(pixels[2 * 4 + 2], dark ? 0x1A2229u : 0xFFFFFFu);

    const ItemBox& more = themed.row(3).items[2].box;
    POINT at{more.left + more.width / 2, 3 * row_height - 40 + more.top + more.height / 2};
    ClientToScreen(themed.hwnd(), &at);
    mouse_at_screen({0}, at);
    ASSERT_TRUE(pump_until([&] { return themed.row(3).items[2].draw_state() == scroll_list::kItemDrawHover; }));
    EXPECT_TRUE(save_screenshot(themed.hwnd(), L"touch-scroll-list-hover"));

    const ItemBox& show = themed.row(2).items[0].box;
    at = {show.left + show.width / 2, 2 * row_height - 40 + show.top + show.height / 2};
    ClientToScreen(themed.hwnd(), &at);
    mouse_at_screen({MOUSEEVENTF_LEFTDOWN}, at);
    ASSERT_EQ(themed.row(2).state, scroll_list::kRowPressed);
    EXPECT_TRUE(save_screenshot(themed.hwnd(), L"touch-scroll-list-pressed"));
    SetCapture(parent.hwnd());  // let go without a click
    mouse_at_screen({MOUSEEVENTF_LEFTUP}, at);
    ReleaseCapture();
    ShowWindow(list.hwnd(), SW_SHOW);
  }
}
