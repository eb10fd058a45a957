// toolkit-gallery: shows every control of the toolkit in the light and the
// dark theme and writes a picture of each state (normal, hover, pressed,
// disabled), of the popup menu, of the message box and of the tooltip into
// the folder given on the command line, named with theme and DPI. A test
// tool: run at 96 DPI and in the 144-DPI prefix by the test command.
//
//   toolkit-gallery.exe FOLDER
//
// Exit code 0 when every picture was written and the fonts are Tahoma.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "support/window_capture.h"
#include "toolkit/control_colors.h"
#include "toolkit/dark_message_box.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/popup_menu.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "toolkit/xbutton.h"
#include "toolkit/xdrop_list.h"
#include "toolkit/xprogress_bar.h"
#include "toolkit/xtooltip.h"
#include "toolkit/xvalue_list.h"
#include "toolkit/xwindow_no_title_bar.h"

namespace {
// Counts every failed picture, a wrong font check and a wrong message-box answer; wmain turns any
// nonzero count into exit code 2.
int g_failures = 0;

// Successes go to stdout as "wrote PATH" and failures to stderr as "FAILED PATH: error". The ": "
// separator is printed only when an error text was given, and only a failure raises the count.
void report(bool ok, const std::wstring& what, const std::wstring& error = L"") {
  std::fwprintf(ok ? stdout : stderr, L"%ls %ls%ls%ls\n", ok ? L"wrote" : L"FAILED", what.c_str(),
                error.empty() ? L"" : L": ", error.c_str());
  if (!ok) ++g_failures;
}

// Dispatches everything queued, then sleeps 5 ms, until at least `ms` have passed. Because the
// loop is do-while, even pump(0) empties the queue once.
void pump(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG msg;
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (GetTickCount64() < end);
}

// The gallery window: a caption-less window with a title bar like the main
// window's and one of each control below it.
class Gallery : public XWindowNoTitleBar {
 public:
  // Owned through unique_ptr so each button lives exactly as long as the gallery object;
  // all_buttons lists title buttons first, then caption buttons.
  std::vector<std::unique_ptr<XButton>> title_buttons, caption_buttons;
  XDropList category, sort;
  XValueList values;
  XControlColors colors;
  XProgressBar progress_look;
  // Standard controls created as children of the gallery, so they go when the gallery window is
  // destroyed; the disabled step toggles edit, check and scroll by these handles.
  HWND edit = nullptr, progress = nullptr, check = nullptr, scroll = nullptr;

  void OnCreate() override {
    attachControl(&colors);
    setTitleArea(30, true);
    // The theme is read once here to pick dark or light icons, which is why run_theme switches the
    // theme before creating the gallery.
    const bool dark = toolkit_dark();
    const int width = scale(640);
    // Title-bar buttons at the main window's places (help, settings,
    // minimise, maximise, close), 24 x 24 at y = 1.
    const struct {
      int dark_icon, light_icon;
      const wchar_t* caption;
      const wchar_t* tip;
      int from_right;
    } title[] = {{IDI_TITLE_HELP, IDI_TITLE_HELP, L"?", L"Help", 130},
                 {IDI_TITLE_SETTINGS_DARK, IDI_TITLE_SETTINGS_LIGHT, L"S", L"Settings", 104},
                 {IDI_TITLE_MINIMIZE_DARK, IDI_TITLE_MINIMIZE_LIGHT, L"-", L"Minimise", 78},
                 {IDI_TITLE_MAXIMIZE_DARK, IDI_TITLE_MAXIMIZE_LIGHT, L"[]", L"Maximise", 52},
                 {IDI_TITLE_CLOSE_DARK, IDI_TITLE_CLOSE_LIGHT, L"X", L"Close", 26}};
    // Ids 100 to 104, one per title button in the order of the table.
    int id = 100;
    for (const auto& t : title) {
      auto b = std::make_unique<XButton>();
      XButton::CreateArgs a;
      a.owner = this;
      a.id = id++;
      // Places each button from the right edge: at 96 DPI the middle term is 96 / 12 = 8, so the
      // close button starts at width - 8 - scale(26).
      const int left = width - screen_dpi() / 12 - scale(t.from_right);
      a.rect = {left, scale(1), left + scale(24), scale(25)};
      a.caption = t.caption;
      a.icon_id = dark ? t.dark_icon : t.light_icon;
      a.icon_w96 = a.icon_h96 = 24;
      a.background = theme_colorref(ThemeColor::TitleBar);
      // Only the help button (130 from the right) gets a tooltip, and the hover step waits on that
      // button long enough for it to show.
      if (t.from_right == 130) a.tooltip = t.tip;  // one tooltip in the picture
      b->create(a);
      title_buttons.push_back(std::move(b));
    }
    // Drop lists of the main window's first row.
    XDropList::CreateArgs d;
    d.owner = this;
    d.id = 1008;
    d.rect = {scale(16), scale(44), scale(16) + scale(270), scale(44) + scale(24)};
    category.create(d);
    for (const wchar_t* text : {L"1 Track Corrupted", L"3 Albums With Ripping Errors", L"12 Albums Accurately Ripped",
                                L"15 Total Albums"})
      category.addItem(text, 0);
    category.select(2);
    d.id = 1009;
    d.rect = {scale(296), scale(44), scale(296) + scale(200), scale(44) + scale(24)};
    sort.create(d);
    sort.addItem(L"Sort by Artist - Album", 0);
    sort.addItem(L"Sort by Album", 1);
    sort.addItem(L"Sort by Newest Albums", 2);
    sort.select(0);
    // The search box and "Rescan All".
    edit = CreateWindowExW(0, L"Edit", L"search albums", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           scale(16), scale(80), scale(260), scale(24), hwnd(), nullptr, moduleInstance(), nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma(15)), TRUE);
    apply_control_theme(edit);
    add_caption_button(1018, L"Rescan All", {scale(296), scale(80), scale(296) + scale(100), scale(80) + scale(24)});
    // A value list as the settings dialog fills it.
    XValueList::CreateArgs v;
    v.parent = hwnd();
    // The height is six row heights plus 2, matching the six rows added below (folder, "Add
    // Folder", three check options, the link).
    v.rect = {scale(16), scale(116), scale(16) + scale(480), scale(116) + scale(24) * 6 + 2};
    values.create(v);
    XValueRow folder;
    folder.icon_id = dark ? IDI_SHOW_DARK : IDI_SHOW;
    folder.caption = L"Music";
    folder.button = L"X";
    values.addRow(folder);
    XValueRow add;
    add.caption = L"Add Folder";
    add.note = L"(sub-folders are also indexed)";
    values.addRow(add);
    const struct {
      const wchar_t* caption;
      bool checked;
    } options[] = {{L"Use TallydiscResult from ID Tag", true},
                   {L"Confirm Corrupted File Deletion", false},
                   {L"Decode all songs, report corrupted files", true}};
    for (const auto& o : options) {
      XValueRow r;
      r.check = true;
      r.checked = o.checked;
      r.caption = o.caption;
      values.addRow(r);
    }
    XValueRow link;
    link.caption = L"2) Send crash dump, helping fix the issue";
    link.link = L"Crash Dump Location";
    values.addRow(link);
    values.select(0);
    // Common controls in the theme.
    progress = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, scale(16), scale(280), scale(480),
                               scale(16), hwnd(), nullptr, moduleInstance(), nullptr);
    progress_look.attach(progress);
    // With the progress control's default range of 0 to 100, position 60 fills it to 60 percent.
    SendMessageW(progress, PBM_SETPOS, 60, 0);
    check = CreateWindowExW(0, L"Button", L"Skip this confirmation in future",
                            WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, scale(16), scale(304), scale(300), scale(20), hwnd(),
                            nullptr, moduleInstance(), nullptr);
    SendMessageW(check, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma(14)), TRUE);
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    apply_control_theme(check);
    scroll = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, scale(520), scale(116),
                             GetSystemMetrics(SM_CXVSCROLL), scale(180), hwnd(), nullptr, moduleInstance(), nullptr);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    // A range of 0 to 99 with a page of 30 at position 20 gives a thumb covering 30 of 100 units,
    // starting a fifth of the way down.
    si.nMax = 99;
    si.nPage = 30;
    si.nPos = 20;
    SetScrollInfo(scroll, SB_CTL, &si, TRUE);
    apply_control_theme(scroll);
    // Dialog buttons.
    add_caption_button(IDOK, L"OK", {scale(316), scale(336), scale(316) + scale(84), scale(336) + scale(26)});
    add_caption_button(IDCANCEL, L"Cancel", {scale(412), scale(336), scale(412) + scale(84), scale(336) + scale(26)});
  }

  void add_caption_button(int id, const wchar_t* caption, RECT r) {
    auto b = std::make_unique<XButton>();
    XButton::CreateArgs a;
    a.owner = this;
    a.id = id;
    a.rect = r;
    a.caption = caption;
    // Caption buttons sit on the window background, while the title buttons use the title-bar
    // colour, so each button's background matches the surface under it.
    a.background = theme_colorref(ThemeColor::WindowBackground);
    b->create(a);
    caption_buttons.push_back(std::move(b));
  }

  void OnPaint(HDC dc) override {
    RECT r{};
    GetClientRect(hwnd(), &r);
    fill_rect(dc, r, theme_colorref(ThemeColor::WindowBackground));
    // The title strip is titleHeight() tall, and its text is lowered by one pixel inside it; the
    // frame is drawn last so nothing covers it.
    RECT title{0, 0, r.right, titleHeight()};
    fill_rect(dc, title, theme_colorref(ThemeColor::TitleBar));
    title.top += 1;
    draw_text(dc, L"Auralith Tallydisc", title, tahoma(21), theme_colorref(ThemeColor::Text),
              DT_CENTER | DT_TOP | DT_SINGLELINE);
    frame_rect(dc, r, theme_colorref(ThemeColor::DialogBorder));
  }

  HBRUSH GetStaticBackgroundBrush(HDC, HWND) override {
    handled_ = false;
    return nullptr;
  }

  void tick_buttons(int ticks) {
    // Sends the button-animation timer synchronously, one step per message, so fades advance
    // without waiting in real time.
    for (int i = 0; i < ticks; ++i) SendMessageW(hwnd(), WM_TIMER, buttonAnimationTimer(), 0);
  }
  std::vector<XButton*> all_buttons() {
    std::vector<XButton*> all;
    for (auto& b : title_buttons) all.push_back(b.get());
    for (auto& b : caption_buttons) all.push_back(b.get());
    return all;
  }
};

bool check_fonts() {
  bool ok = true;
  for (int weight : {FW_NORMAL, FW_BOLD}) {
    // Asks which face the font actually resolved to, so a substituted font shows up as a face
    // other than Tahoma, for both the normal and the bold weight.
    const std::wstring face = real_face_name(tahoma(15, weight));
    if (face != L"Tahoma") {
      std::fwprintf(stderr, L"FAILED the font of weight %d is \"%ls\", not Tahoma\n", weight, face.c_str());
      ok = false;
    }
  }
  return ok;
}

void run_theme(const std::wstring& folder, bool dark) {
  switch_toolkit_theme(dark);
  Gallery g;
  g.create(L"toolkit gallery", RECT{0, 0, scale(640), scale(380)}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
           nullptr);
  SetForegroundWindow(g.hwnd());
  // Lets the first paint and any pending messages finish before the first capture.
  pump(300);
  std::wstring error;
  // `error` is shared by every shot through the reference capture; each path is named with the
  // theme and DPI by themed_png_path.
  const auto shot = [&](const std::wstring& name, HWND window) {
    const std::wstring path = themed_png_path(folder, name);
    report(capture_window_png(window, path, &error), path, error);
  };
  shot(L"gallery-normal", g.hwnd());

  // Hover: the pointer rests on every button (fully faded in), on the
  // value list's link, and on the help button long enough for its tooltip.
  for (XButton* b : g.all_buttons()) SendMessageW(b->control(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  // Twelve ticks beyond the fade length so every button has fully reached its hover look.
  g.tick_buttons(XButton::kFadeSteps + 12);
  const int row_h = scale(24);
  // Aims at the middle of the sixth row, the link row: with 24-pixel rows y = 1 + 120 + 12 = 133.
  SendMessageW(g.values.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(scale(330), 1 + 5 * row_h + row_h / 2));
  pump(300);
  shot(L"gallery-hover", g.hwnd());
  // The tooltip is hidden before the pointer leaves, so it does not show in the later pictures.
  XToolTip::shared().hide();
  for (XButton* b : g.all_buttons()) SendMessageW(b->control(), WM_MOUSELEAVE, 0, 0);
  // Fading out completely means the pressed picture starts from buttons at rest.
  g.tick_buttons(XButton::kFadeSteps);

  // Pressed.
  for (XButton* b : g.all_buttons()) SendMessageW(b->control(), BM_SETSTATE, TRUE, 0);
  pump(100);
  shot(L"gallery-pressed", g.hwnd());
  for (XButton* b : g.all_buttons()) SendMessageW(b->control(), BM_SETSTATE, FALSE, 0);

  // Disabled.
  for (XButton* b : g.all_buttons()) EnableWindow(b->control(), FALSE);
  g.category.enable(false);
  g.sort.enable(false);
  for (HWND w : {g.edit, g.check, g.scroll}) EnableWindow(w, FALSE);
  pump(100);
  shot(L"gallery-disabled", g.hwnd());
  // Everything is re-enabled so the menu and message-box pictures show the window in its normal
  // state behind them.
  for (XButton* b : g.all_buttons()) EnableWindow(b->control(), TRUE);
  g.category.enable(true);
  g.sort.enable(true);
  for (HWND w : {g.edit, g.check, g.scroll}) EnableWindow(w, TRUE);

  // The popup menu over the gallery, captured from inside its own loop.
  XPopupMenu menu;
  menu.build({{40001, L"Write Tallydisc Tags"}, {40002, L"Clear Tallydisc Tags"}});
  // Statics, because the timer callbacks below are captureless lambdas that must convert to a
  // plain TIMERPROC and so cannot capture locals.
  static std::wstring s_menu_path;
  static RECT s_menu_rect;
  s_menu_path = themed_png_path(folder, L"popup-menu");
  RECT gr{};
  GetWindowRect(g.hwnd(), &gr);
  // The capture area is 300 by 120 scaled pixels around where the menu opens, 60 in from the
  // gallery's corner.
  s_menu_rect = {gr.left + scale(40), gr.top + scale(40), gr.left + scale(340), gr.top + scale(160)};
  // A thread timer with no window still fires inside the menu's own message loop. It kills itself,
  // captures the screen area, then EndMenu closes the menu so menu.show returns.
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    std::wstring e;
    report(capture_screen_png(s_menu_rect, s_menu_path, &e), s_menu_path, e);
    EndMenu();
  });
  menu.show(g, gr.left + scale(60), gr.top + scale(60));
  // Also killed here, in case the menu closed before the timer fired.
  KillTimer(nullptr, timer);

  // The toolkit's message box, OK + Cancel with an error icon.
  static std::wstring s_box_path;
  s_box_path = themed_png_path(folder, L"message-box");
  const UINT_PTR box_timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // When the timer fires, the active window is the message box, which is captured and then
    // answered with IDOK.
    const HWND box = GetActiveWindow();
    std::wstring e;
    report(capture_window_png(box, s_box_path, &e), s_box_path, e);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  const int answer = dark_message_box(g.hwnd(), L"Write tags to 120 tracks?", L"Tallydisc", MB_OKCANCEL | MB_ICONQUESTION);
  KillTimer(nullptr, box_timer);
  // The box was dismissed with IDOK, so any other answer counts as a failure and its value is
  // reported.
  if (answer != IDOK) report(false, L"message box answer", std::to_wstring(answer));
  // Destroyed before `g` leaves scope, and before the next theme builds a fresh gallery.
  DestroyWindow(g.hwnd());
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: toolkit-gallery FOLDER\n");
    return 1;
  }
  // Registers the common-control classes, including the progress bar that OnCreate creates by
  // class name.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  // A wrong font counts as one failure even when both weights print a line.
  if (!check_fonts()) ++g_failures;
  // Light first, then dark; each pass builds its own gallery and writes its own set of pictures.
  for (bool dark : {false, true}) run_theme(argv[1], dark);
  std::fwprintf(stdout, L"%d failures at %d DPI\n", g_failures, screen_dpi());
  // 0 when nothing failed, 2 otherwise; 1 is kept for a missing folder argument.
  return g_failures ? 2 : 0;
}
