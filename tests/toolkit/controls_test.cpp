// The controls in real windows, driven by messages, in both themes.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "support/modal_driver.h"
#include "support/window_capture.h"
#include "toolkit/dark_message_box.h"
#include "toolkit/gdi_objects.h"
#include "toolkit/popup_menu.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "toolkit/tooltip_thread.h"
#include "toolkit/xbutton.h"
#include "toolkit/control_colors.h"
#include "toolkit/xdrop_list.h"
#include "toolkit/xprogress_bar.h"
#include "toolkit/xtooltip.h"
#include "toolkit/xvalue_list.h"
#include "toolkit/xwindow_no_title_bar.h"

namespace {
// Records the id of every WM_COMMAND it receives, so tests can see which control actions reached
// the owner.
class Host : public XWindow {
 public:
  std::vector<int> commands;
  void OnCommand(int id, HWND, UINT) override { commands.push_back(id); }
};

// Creates a visible popup at (20, 20) with the given client size. It must be visible because
// screen copies and pixel reads only see what is shown.
bool make_host(XWindow& w, int width = 400, int height = 300) {
  return w.create(L"host", RECT{20, 20, 20 + width, 20 + height}, WS_POPUP | WS_VISIBLE, 0, nullptr);
}

// Restores the light theme after a test that switched it.
struct ThemeScope {
  explicit ThemeScope(bool dark) { switch_toolkit_theme(dark); }
  // The destructor always returns to the light theme, whatever theme was active before the scope.
  ~ThemeScope() { switch_toolkit_theme(false); }
};

// Makes the control paint an owner-drawn button into an off-screen buffer the size of the item's
// client area. It does this by handing WM_DRAWITEM straight to OnOwnerMessage, then reads one
// pixel. handled must come back true, or the control did not claim the drawing.
COLORREF pixel_after_draw(XOwnedControl& control, XWindow& owner, HWND item, UINT state, int x, int y) {
  RECT r{};
  GetClientRect(item, &r);
  XWindowDC screen(nullptr);
  XBackBuffer buffer(screen.get(), r.right, r.bottom);
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_BUTTON;
  draw.hwndItem = item;
  draw.hDC = buffer.dc();
  draw.rcItem = r;
  draw.itemState = state;
  bool handled = false;
  control.OnOwnerMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw), handled);
  EXPECT_TRUE(handled);
  return GetPixel(buffer.dc(), x, y);
}
}  // namespace

TEST(ToolkitScreen, FontsAreTahomaAndTheDpiIsTheScreens) {
  // Both weights from the shared helper must resolve to the requested face rather than a
  // substitute.
  for (int weight : {FW_NORMAL, FW_BOLD}) EXPECT_EQ(real_face_name(tahoma(15, weight)), L"Tahoma") << weight;
  const XFont own = make_font(L"Tahoma", 21, FW_BOLD);
  EXPECT_EQ(real_face_name(own.get()), L"Tahoma");
  // Bold comes from the bold face, not from the normal one: it is wider.
  XWindowDC screen(nullptr);
  TEXTMETRICW normal{}, bold{};
  {
    // Each selection is scoped so that the DC has its previous font back before the next one is
    // selected.
    XSelectObject f(screen.get(), tahoma(15));
    GetTextMetricsW(screen.get(), &normal);
  }
  {
    XSelectObject f(screen.get(), tahoma(15, FW_BOLD));
    GetTextMetricsW(screen.get(), &bold);
  }
  EXPECT_EQ(bold.tmWeight, FW_BOLD);
  // A wider average character shows that a real bold face was picked, not just a weight flag on
  // the normal one.
  EXPECT_GT(bold.tmAveCharWidth, normal.tmAveCharWidth);
  // The test command runs this program in a 96- and in a 144-DPI prefix.
  if (const char* expected = std::getenv("TD_EXPECTED_DPI")) {
    // This check runs only when the environment names an expected DPI.
    EXPECT_EQ(screen_dpi(), std::atoi(expected));
  }
  // scale converts a 96-DPI size: at 144 DPI, 24 becomes 36.
  EXPECT_EQ(scale(24), 24 * screen_dpi() / 96);
}

TEST(XButton, ClickCallbackOrOwnerCommand) {
  Host host;
  ASSERT_TRUE(make_host(host));
  int clicks = 0;
  XButton with, without;
  XButton::CreateArgs a;
  a.owner = &host;
  a.id = 501;
  a.rect = {10, 10, 110, 40};
  a.caption = L"Rescan All";
  // The first button has a click callback; the second gets none, so its click must reach the host
  // as a command.
  a.onClick = [&] { ++clicks; };
  ASSERT_TRUE(with.create(a));
  a.id = 502;
  a.rect = {10, 50, 110, 80};
  a.onClick = nullptr;
  ASSERT_TRUE(without.create(a));
  // BM_CLICK makes each control click itself as a user click would.
  SendMessageW(with.control(), BM_CLICK, 0, 0);
  SendMessageW(without.control(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(host.commands, std::vector<int>{502});  // the callback's click counts as handled
  // Creating buttons is expected to start the host's animation timer.
  EXPECT_NE(host.buttonAnimationTimer(), 0u);
}

TEST(XButton, HoverFadesInOnTheAnimationTimerAndOut) {
  Host host;
  ASSERT_TRUE(make_host(host));
  XButton button, disabled;
  XButton::CreateArgs a;
  a.owner = &host;
  a.rect = {10, 10, 110, 40};
  a.caption = L"OK";
  a.tooltip = L"Start again";
  ASSERT_TRUE(button.create(a));
  a.rect = {10, 50, 110, 80};
  ASSERT_TRUE(disabled.create(a));
  EnableWindow(disabled.control(), FALSE);
  // The animation timer is driven by hand, one WM_TIMER per step, so fade levels advance a known
  // amount instead of with real time.
  const auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) SendMessageW(host.hwnd(), WM_TIMER, host.buttonAnimationTimer(), 0);
  };
  // Both buttons get a hover move; the disabled one must not start fading.
  for (XButton* b : {&button, &disabled}) SendMessageW(b->control(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  tick(1);
  EXPECT_EQ(button.fadeLevel(), 1);
  // Ticks beyond kFadeSteps show that the level stops at the top.
  tick(XButton::kFadeSteps + 10);
  EXPECT_EQ(button.fadeLevel(), XButton::kFadeSteps);
  EXPECT_EQ(disabled.fadeLevel(), 0);
  // The tooltip appears after the pointer has rested.
  const ULONGLONG end = GetTickCount64() + 5000;
  while (XToolTip::shared().shownText() != L"Start again" && GetTickCount64() < end) Sleep(10);
  // The wait above polls for up to five seconds, because the shared tooltip appears only after a
  // delay; a timeout falls through to this check.
  EXPECT_EQ(XToolTip::shared().shownText(), L"Start again");
  SendMessageW(button.control(), WM_MOUSELEAVE, 0, 0);
  tick(2);
  // Fading out goes down one level per tick.
  EXPECT_EQ(button.fadeLevel(), XButton::kFadeSteps - 2);
  tick(10);
  EXPECT_EQ(button.fadeLevel(), 0);
  const ULONGLONG end2 = GetTickCount64() + 5000;
  while (!XToolTip::shared().shownText().empty() && GetTickCount64() < end2) Sleep(10);
  // Leaving the button must also hide the tooltip within five seconds.
  EXPECT_TRUE(XToolTip::shared().shownText().empty());
}

TEST(XButton, FacesFollowTheThemeAndThePressedState) {
  for (bool dark : {false, true}) {
    ThemeScope theme(dark);
    Host host;
    ASSERT_TRUE(make_host(host));
    XButton button;
    XButton::CreateArgs a;
    a.owner = &host;
    a.rect = {10, 10, 110, 40};
    a.caption = L"OK";
    // The background is the colour drawn outside the rounded face, checked at the corner below.
    a.background = theme_colorref(ThemeColor::WindowBackground);
    ASSERT_TRUE(button.create(a));
    // Inside the face, away from the caption and the rounded corners.
    const int x = 50, y = 3;
    // At the same point the face must show the fill colour when unpressed and the pressed fill
    // with ODS_SELECTED.
    EXPECT_EQ(pixel_after_draw(button, host, button.control(), 0, x, y), theme_colorref(ThemeColor::ButtonFill)) << dark;
    EXPECT_EQ(pixel_after_draw(button, host, button.control(), ODS_SELECTED, x, y),
              theme_colorref(ThemeColor::ButtonFillPressed)) << dark;
    EXPECT_EQ(pixel_after_draw(button, host, button.control(), 0, 0, 0), a.background) << dark;  // corner
  }
}

TEST(XDropList, ItemsDataSelectionAndTheChangeCallback) {
  Host host;
  ASSERT_TRUE(make_host(host));
  std::vector<std::pair<int, std::intptr_t>> changes;
  XDropList list;
  XDropList::CreateArgs a;
  a.owner = &host;
  a.id = 1009;
  a.rect = {10, 10, 210, 34};
  // Records each change with the item index and its data, so the test can tell whether a change
  // was reported.
  a.onSelectionChanged = [&](int index, std::intptr_t data) { changes.emplace_back(index, data); };
  ASSERT_TRUE(list.create(a));
  // An empty list has no selection and reports data -1.
  EXPECT_EQ(list.selected(), -1);
  EXPECT_EQ(list.selectedData(), -1);
  list.addItem(L"Sort by Artist - Album", 0);
  list.addItem(L"Sort by Album", 1);
  list.addItem(L"Sort by Newest Albums", 2);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.itemText(2), L"Sort by Newest Albums");
  list.select(1);
  EXPECT_TRUE(changes.empty());  // select() is not the user's change
  EXPECT_EQ(list.selectedData(), 1);
  // The user picks the last entry with the keyboard.
  SetFocus(list.control());
  // VK_DOWN from item 1 moves to item 2, whose data is 2, and this time the callback must fire.
  SendMessageW(list.control(), WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (std::pair<int, std::intptr_t>{2, 2}));
  list.enable(false);
  EXPECT_FALSE(IsWindowEnabled(list.control()));
  // clear empties the list without reporting a change.
  list.clear();
  EXPECT_EQ(list.count(), 0);
}

TEST(XValueList, ClicksSelectToggleAndRunButtonsAndLinks) {
  Host host;
  ASSERT_TRUE(make_host(host, 500, 400));
  std::vector<std::string> events;
  XValueList list;
  XValueList::CreateArgs a;
  a.parent = host.hwnd();
  // Four rows of scale(24) plus 2 pixels, so four of the five rows fit and the last one needs
  // scrolling.
  a.rect = {10, 10, 10 + scale(400), 10 + scale(24) * 4 + 2};
  a.onSelectionChanged = [&](int row) { events.push_back("select " + std::to_string(row)); };
  a.onCheckChanged = [&](int row, bool on) { events.push_back("check " + std::to_string(row) + (on ? " on" : " off")); };
  ASSERT_TRUE(list.create(a));
  XValueRow heading;
  heading.heading = true;
  heading.caption = L"Music Library";
  list.addRow(heading);
  XValueRow folder;
  folder.icon_id = IDI_SHOW;
  folder.caption = L"Music";
  folder.button = L"X";
  folder.onButton = [&](int row) { events.push_back("button " + std::to_string(row)); };
  list.addRow(folder);
  XValueRow option;
  option.check = true;
  option.caption = L"Tags: Enable Undo Changes";
  list.addRow(option);
  XValueRow link;
  link.caption = L"1) Report on support forum";
  link.link = L"forum";
  link.onLink = [&](int row) { events.push_back("link " + std::to_string(row)); };
  list.addRow(link);
  XValueRow add;
  add.caption = L"Add Folder";
  add.note = L"(sub-folders are also indexed)";
  add.onClick = [&](int row) { events.push_back("add " + std::to_string(row)); };
  list.addRow(add);

  const int h = scale(24);
  // Rows start one pixel down, and each click lands in the vertical middle of its row; for
  // example, row 2 is clicked at 1 + 2h + h/2.
  const auto click = [&](int x, int row) { send_click(list.hwnd(), x, 1 + row * h + h / 2); };
  click(scale(100), 0);                 // a heading is not selectable
  click(scale(100), 1);                 // the folder row
  RECT client{};
  GetClientRect(list.hwnd(), &client);
  click(client.right - scale(12), 1);   // its button, left of the scroll bar
  click(scale(12), 2);                  // the check box
  click(scale(150), 2);                 // the caption of a check row toggles too
  // The link starts after the caption and a gap.
  XWindowDC dc(list.hwnd());
  // The link's x is a left offset plus the caption's width measured with the font the rows are
  // expected to use, plus two more scaled offsets to land inside the link text.
  const int link_x = scale(6) + [&] {
    XSelectObject f(dc.get(), tahoma(15));
    SIZE s{};
    GetTextExtentPoint32W(dc.get(), link.caption.c_str(), static_cast<int>(link.caption.size()), &s);
    return static_cast<int>(s.cx);
  }() + scale(8) + scale(10);
  click(link_x, 3);
  // The heading click yields nothing, and the second click on the check row toggles it back off.
  const std::vector<std::string> expected = {"select 1", "button 1", "select 2", "check 2 on", "check 2 off",
                                             "link 3"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(list.selected(), 2);
  // Two toggles leave the option unchecked.
  EXPECT_FALSE(list.row(2).checked);

  // Scrolling: the fifth row lies below the view until it is made visible.
  events.clear();
  EXPECT_EQ(list.topRow(), 0);
  list.ensureVisible(4);
  // With four rows in view, making row 4 visible scrolls by exactly one row.
  EXPECT_EQ(list.topRow(), 1);
  click(scale(100), 3);  // the fourth visible row is "Add Folder" now
  // A click on a row with onClick first selects it, then runs the callback.
  EXPECT_EQ(events, (std::vector<std::string>{"select 4", "add 4"}));
  // Inserting before the selection keeps the same row selected.
  XValueRow another = folder;
  another.caption = L"D:\\Music";
  // Inserting at 2 shifts the selected row from 4 to 5.
  list.insertRow(2, another);
  EXPECT_EQ(list.selected(), 5);
  list.removeRow(5);
  // Removing the selected row leaves nothing selected.
  EXPECT_EQ(list.selected(), -1);
  // The screenshot's result is not checked; it only records how the list looks.
  save_screenshot(host.hwnd(), L"value-list");
}

TEST(DarkMessageBox, ReturnsThePlatformsIds) {
  struct Case {
    UINT type;
    UINT command;
    int expected;
  };
  // Each case names the box type, the command the step sends and the answer the call must return;
  // the third shows that a cancel on an OK-only box becomes IDOK.
  const Case cases[] = {
      {MB_OKCANCEL | MB_ICONQUESTION, IDOK, IDOK},
      {MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL, IDCANCEL},  // also Escape
      {MB_OK | MB_ICONERROR, IDCANCEL, IDOK},               // Escape on an OK box answers OK
      {MB_OK | MB_ICONINFORMATION, IDOK, IDOK},
  };
  for (bool dark : {false, true}) {
    ThemeScope theme(dark);
    for (const auto& c : cases) {
      HWND box = nullptr;
      bool had_cancel = false;
      ModalDriver driver;
      // The step retries until this thread's active window exists, notes whether it has a Cancel
      // control, then answers with the case's command.
      driver.step([&] {
        box = GetActiveWindow();
        if (!box || GetWindowThreadProcessId(box, nullptr) != GetCurrentThreadId()) return false;
        had_cancel = GetDlgItem(box, IDCANCEL) != nullptr;
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        return true;
      });
      // run keeps the timer ticking while the box's own modal loop blocks this call.
      const int answer = driver.run([&] { return dark_message_box(nullptr, L"Some text", L"Auralith", c.type); });
      EXPECT_EQ(answer, c.expected) << c.type << " " << c.command;
      // Only OK/Cancel boxes may carry a Cancel control.
      EXPECT_EQ(had_cancel, (c.type & MB_TYPEMASK) == MB_OKCANCEL);
    }
  }
}

TEST(DarkMessageBox, TheLightThemeUsesThePlatformsBox) {
  ThemeScope theme(false);
  wchar_t cls[32] = {};
  ModalDriver driver;
  driver.step([&] {
    const HWND box = GetActiveWindow();
    if (!box) return false;
    // The class is read before the box is closed, while the window still exists.
    GetClassNameW(box, cls, 32);
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    return true;
  });
  EXPECT_EQ(driver.run([] { return themed_message_box(nullptr, L"Write tags to 120 tracks?", L"Tallydisc", MB_OKCANCEL); }),
            IDCANCEL);
  // #32770 is the platform's dialog class, so in the light theme the platform's own message box
  // must be shown.
  EXPECT_EQ(std::wstring(cls), L"#32770");
}

TEST(DarkMessageBox, AnAnswererSeesEveryBoxAndNothingIsShown) {
  std::vector<MessageBoxCall> calls;
  // With an answerer set, themed_message_box must hand each call to it and return its answer
  // without showing any window.
  set_message_box_answerer([&](const MessageBoxCall& call) {
    calls.push_back(call);
    return IDCANCEL;
  });
  for (bool dark : {false, true}) {
    ThemeScope theme(dark);
    EXPECT_EQ(themed_message_box(nullptr, L"Could not start scanner.", L"Auralith", MB_ICONERROR), IDCANCEL);
  }
  // The answerer is cleared before the assertions, so a failing ASSERT cannot leave it set for
  // later tests.
  set_message_box_answerer(nullptr);
  ASSERT_EQ(calls.size(), 2u);
  // Index 1 is the dark-theme call, so both themes must reach the answerer.
  EXPECT_EQ(calls[1].text, L"Could not start scanner.");
  EXPECT_EQ(calls[1].caption, L"Auralith");
  EXPECT_EQ(calls[1].type, static_cast<UINT>(MB_ICONERROR));
  // Without the answerer the box is shown again.
  ThemeScope theme(true);
  ModalDriver driver;
  driver.step([] {
    const HWND box = GetActiveWindow();
    if (!box) return false;
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    return true;
  });
  // Now a real box must appear, and the step's IDOK comes back from it.
  EXPECT_EQ(driver.run([] { return themed_message_box(nullptr, L"text", L"Auralith", MB_OK); }), IDOK);
}

TEST(XPopupMenu, DrawsItsOwnItemsAndReturnsTheChosenCommand) {
  Host host;
  ASSERT_TRUE(make_host(host));
  XPopupMenu menu;
  menu.build({{40001, L"Write Tallydisc Tags"}, {40002, L"Clear Tallydisc Tags"}});
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA | MIIM_FTYPE;
  // Position 1, by index because of TRUE, is the second entry, and it must be owner-drawn.
  ASSERT_TRUE(GetMenuItemInfoW(menu.handle(), 1, TRUE, &info));
  EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_MENU;
  measure.itemID = 40002;
  // The item data is what lets the menu recognise its own items when measuring them.
  measure.itemData = info.dwItemData;
  bool handled = false;
  menu.OnOwnerMessage(host, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), handled);
  EXPECT_TRUE(handled);
  EXPECT_GE(static_cast<int>(measure.itemHeight), screen_dpi() / 6);  // the font is DPI / 6 high
  measure.itemData = 12345;  // someone else's owner-drawn item
  handled = false;
  menu.OnOwnerMessage(host, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), handled);
  // An unknown item is left unhandled for other owner-draw handlers.
  EXPECT_FALSE(handled);

  // Choose the second entry with the keyboard from inside the menu's loop.
  ModalDriver driver;
  driver.step([&] {
    // #32768 is the platform's popup menu class; the step waits until the menu is shown.
    const HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return false;
    // The keys are posted, not sent, so the menu's own loop reads them; two downs and Enter are
    // expected to pick 40002.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
      PostMessageW(popup, WM_KEYDOWN, key, 0);
      PostMessageW(popup, WM_KEYUP, key, 0);
    }
    return true;
  });
  // show must return the chosen command id once the menu's loop ends.
  EXPECT_EQ(driver.run([&] { return menu.show(host, 60, 60); }), 40002u);
}

TEST(XWindowNoTitleBar, EdgesResizeUntilMaximised) {
  XWindowNoTitleBar w;
  w.setTitleArea(30, false);
  ASSERT_TRUE(w.create(L"frame", RECT{100, 100, 500, 400}, WS_POPUP | WS_THICKFRAME | WS_VISIBLE, 0, nullptr));
  RECT window{}, client{};
  GetWindowRect(w.hwnd(), &window);
  GetClientRect(w.hwnd(), &client);
  EXPECT_EQ(client.right, window.right - window.left);  // no frame is drawn
  EXPECT_EQ(client.bottom, window.bottom - window.top);
  const auto at = [&](int x, int y) {
    return SendMessageW(w.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
  };
  // Hit tests take screen points measured from the window's corner; the edges and corners of the
  // 400×300 window must report resize areas.
  EXPECT_EQ(at(0, 0), HTTOPLEFT);
  EXPECT_EQ(at(200, 0), HTTOP);
  EXPECT_EQ(at(399, 150), HTRIGHT);
  EXPECT_EQ(at(399, 299), HTBOTTOMRIGHT);
  EXPECT_EQ(at(200, 10), HTCLIENT);  // the main window drags by its title itself
  EXPECT_EQ(at(200, 150), HTCLIENT);
  // Without WS_THICKFRAME the same corner must become plain client area.
  SetWindowLongW(w.hwnd(), GWL_STYLE, GetWindowLongW(w.hwnd(), GWL_STYLE) & ~WS_THICKFRAME);
  EXPECT_EQ(at(0, 0), HTCLIENT);
}

TEST(XToolTipThread, RunsWorkOnTheNamedThread) {
  XToolTipThread& thread = XToolTipThread::instance();
  DWORD ran_on = 0;
  // run must block until the work has finished, because ran_on is read right after it.
  ASSERT_TRUE(thread.run([&] { ran_on = GetCurrentThreadId(); }));
  EXPECT_EQ(ran_on, thread.threadId());
  EXPECT_NE(ran_on, GetCurrentThreadId());
  using GetDescriptionFn = HRESULT(WINAPI*)(HANDLE, PWSTR*);
  // Looked up at run time, so the test can skip where kernel32 has no such export.
  auto get = reinterpret_cast<GetDescriptionFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
  if (!get) GTEST_SKIP() << "this platform keeps no thread names";
  XHandle handle(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, thread.threadId()));
  PWSTR name = nullptr;
  ASSERT_TRUE(SUCCEEDED(get(handle.get(), &name)));
  EXPECT_STREQ(name, L"ThreadToolTip");
  // GetThreadDescription's string is freed with LocalFree.
  LocalFree(name);
}

TEST(WindowCapture, WritesAPngNamedByThemeAndDpi) {
  Host host;
  ASSERT_TRUE(make_host(host, 120, 80));
  const std::wstring path = themed_png_path(screenshot_folder(), L"capture-probe");
  // Outside a ThemeScope the light name is expected.
  EXPECT_NE(path.find(L"-light-" + std::to_wstring(screen_dpi()) + L"dpi.png"), std::wstring::npos) << path;
  std::wstring error;
  ASSERT_TRUE(capture_window_png(host.hwnd(), path, &error)) << error;
  XFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(file);
  unsigned char head[8] = {};
  DWORD got = 0;
  ReadFile(file.get(), head, 8, &got, nullptr);
  // The first eight bytes must be the PNG file signature.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head), got), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(ThemedCommonControls, ColourMessagesFollowTheTheme) {
  for (bool dark : {false, true}) {
    ThemeScope theme(dark);
    Host host;
    ASSERT_TRUE(make_host(host));
    XControlColors colors;
    // The colour handler is attached to the host so that it answers the host's WM_CTLCOLOR
    // messages.
    host.attachControl(&colors);
    HWND edit = CreateWindowExW(0, L"Edit", L"text", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, host.hwnd(), nullptr,
                                nullptr, nullptr);
    XWindowDC dc(edit);
    const LRESULT brush =
        SendMessageW(host.hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(edit));
    // In the light theme the handler must pass the message through, so the brush equals the
    // default window procedure's.
    if (!dark) {
      // The platform's own light field.
      EXPECT_EQ(brush, DefWindowProcW(host.hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()),
                                      reinterpret_cast<LPARAM>(edit)));
      continue;
    }
    ASSERT_NE(brush, 0);
    EXPECT_EQ(GetTextColor(dc.get()), theme_colorref(ThemeColor::Text));
    EXPECT_EQ(GetBkColor(dc.get()), theme_colorref(ThemeColor::ControlFill));
    EnableWindow(edit, FALSE);
    // A disabled edit asks with WM_CTLCOLORSTATIC, and the text colour must switch to the disabled
    // one.
    SendMessageW(host.hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(edit));
    EXPECT_EQ(GetTextColor(dc.get()), theme_colorref(ThemeColor::Disabled));
    // Detached before colors goes out of scope, while the host that holds a pointer to it still
    // lives.
    host.detachControl(&colors);
  }
}

TEST(XProgressBar, PaintsTheFilledShareInTheThemesColours) {
  ThemeScope theme(true);
  Host host;
  ASSERT_TRUE(make_host(host));
  // 202 pixels wide so that, inside a one-pixel border on each side, 200 pixels map positions
  // straight to pixels.
  HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 10, 10, 202, 16, host.hwnd(), nullptr,
                             nullptr, nullptr);
  XProgressBar look;
  ASSERT_TRUE(look.attach(bar));
  SendMessageW(bar, PBM_SETPOS, 25, 0);
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The repaint may arrive as messages, so they are pumped before any pixel is read.
  pump_messages(50);
  XWindowDC dc(bar);
  // Both reads sit on the middle row, y = 8, of the 16-pixel bar: one inside the filled share, one
  // well past it.
  const COLORREF filled = GetPixel(dc.get(), 25, 8), empty = GetPixel(dc.get(), 150, 8);
  EXPECT_EQ(empty, theme_colorref(ThemeColor::ControlFill));
  EXPECT_NE(filled, empty);
  EXPECT_EQ(GetPixel(dc.get(), 0, 0), theme_colorref(ThemeColor::ButtonBorder));
  EXPECT_EQ(GetPixel(dc.get(), 49, 8), filled);   // 200 × 25 / 100 = 50 pixels after the border
  // Pixel 52 lies just past the filled share, so the fill must stop sharply at its end.
  EXPECT_EQ(GetPixel(dc.get(), 52, 8), empty);
}
