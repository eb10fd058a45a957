/*
 * Builds and runs the crash reporter window. create sizes the window from the 96-DPI layout.
 * OnCreate centres it, paints a background bitmap, fills a value list with the report rows and
 * adds the Exit button. runMessageLoop then pumps messages until the window is gone. Links call
 * through CrashReportLaunchers, whose platform versions use ShellExecuteW and CreateProcessW.
 * Exit, the close box and Escape all reach close. OnDestroy drops the bitmap, after which OnPaint
 * leaves painting to the default handling.
 */
#include "ui/dlg_crash_report.h"

#include <commctrl.h>
#include <shellapi.h>

#include "base/known_folders.h"
#include "base/program_path.h"
#include "shell/platform_theme.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/toolkit_theme.h"
#include "ui/crash_report_content.h"

namespace {
// Turns width and height into right and bottom edges.
RECT to_rect(const CrashReportRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

void centre_on_work_area(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // Without monitor information, the window stays where create put it.
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  // A 500-pixel-wide frame on a work area from 0 to 1920 lands at x = (1920 - 500) / 2 = 710.
  SetWindowPos(window, nullptr, work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

CrashReportLaunchers platform_crash_report_launchers() {
  CrashReportLaunchers launchers;
  launchers.open_address = [](const std::wstring& address) {
    ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW);
  };
  launchers.start_program = [](const std::wstring& program, const std::wstring& parameters) {
    // CreateProcessW may write into its command-line buffer, so a mutable string is passed. The
    // program is quoted and the parameters are appended as given.
    std::wstring command = L"\"" + program + L"\"" + parameters;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Both handles are closed at once, so the report neither waits for the program nor tracks it.
    if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    }
  };
  return launchers;
}

dlgCrashReport::dlgCrashReport(std::wstring dump_path, CrashReportLaunchers launchers)
    : dump_path_(std::move(dump_path)), launchers_(std::move(launchers)) {}

// The window goes while the object is whole, so OnDestroy still runs here.
dlgCrashReport::~dlgCrashReport() {
  if (hwnd()) DestroyWindow(hwnd());
}

bool dlgCrashReport::create() {
  const RECT rect = to_rect(crash_report_window_rect(screen_dpi()));
  return XWindow::create(kCrashReportCaption, rect, WS_POPUP | WS_VISIBLE | WS_BORDER | WS_SYSMENU, 0, nullptr);
}

void dlgCrashReport::runMessageLoop() {
  MSG msg;
  // The loop ends when GetMessageW returns 0 or -1, or once hwnd() no longer reports a window.
  while (hwnd() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // IsDialogMessageW supplies keyboard navigation. It also turns Escape into the IDCANCEL
    // command that OnMessage handles.
    if (IsDialogMessageW(hwnd(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void dlgCrashReport::OnCreate() {
  centre_on_work_area(hwnd());
  const std::wstring program = running_program_path();
  // Icon 0 of the running program's file is extracted twice, giving a separate handle for each
  // setIcons argument.
  setIcons(ExtractIconW(XWindow::moduleInstance(), program.c_str(), 0),
           ExtractIconW(XWindow::moduleInstance(), program.c_str(), 0));

  RECT client{};
  GetClientRect(hwnd(), &client);
  const COLORREF paper = theme_colorref(ThemeColor::WindowBackground);
  background_brush_.reset(CreateSolidBrush(paper));
  {
    XWindowDC screen(hwnd());
    // A client-sized bitmap is filled once with the window colour; OnPaint only copies it.
    background_.reset(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    // The inner block deselects the bitmap and frees the memory DC before OnPaint selects the
    // bitmap into another DC. A GDI bitmap can be selected into only one DC at a time.
    XMemoryDC picture(CreateCompatibleDC(screen.get()));
    XSelectObject select(picture.get(), background_.get());
    FillRect(picture.get(), &client, background_brush_.get());
  }

  const CrashReportLayout layout = crash_report_layout(client.right, client.bottom, screen_dpi());
  XValueList::CreateArgs list;
  list.parent = hwnd();
  list.rect = to_rect(layout.list);
  list.font_px96 = kCrashReportFontPx;
  list.border = false;
  list_.create(list);
  for (const CrashReportRow& content : crash_report_rows()) {
    XValueRow row;
    row.caption = content.text;
    row.heading = content.heading;
    row.link = content.link_caption;
    // Rows with CrashReportLink::kNone get no onLink handler.
    if (content.link == CrashReportLink::kSupportForum)
      row.onLink = [this](int) { launchers_.open_address(kSupportForumAddress); };
    else if (content.link == CrashReportLink::kDumpLocation)
      row.onLink = [this](int) { openDumpLocation(); };
    list_.addRow(std::move(row));
  }
  // The four rows always fit: a disabled scroll bar would only take room
  // from the forum's address.
  ShowScrollBar(list_.hwnd(), SB_VERT, FALSE);

  XButton::CreateArgs exit;
  exit.owner = this;
  exit.id = IDOK;
  exit.rect = to_rect(layout.exit_button);
  exit.caption = L"Exit";
  exit.font_px96 = kCrashReportFontPx;
  exit.background = paper;
  exit_.create(exit);
  startButtonAnimation();
  // Exit starts with the keyboard focus.
  SetFocus(exit_.control());
}

void dlgCrashReport::openDumpLocation() {
  // Explorer from the Windows folder opens a new window (/n) in explorer view (/e) with the dump
  // file selected.
  launchers_.start_program(get_folder(kCsidlWindows) + L"Explorer.exe", explorer_select_parameters(dump_path_));
}

void dlgCrashReport::close() {
  ShowWindow(hwnd(), SW_HIDE);
  DestroyWindow(hwnd());
}

void dlgCrashReport::OnClose() { close(); }
void dlgCrashReport::OnIdOk() { close(); }

void dlgCrashReport::OnDestroy() {
  background_.reset();
  // As in OnPaint without a bitmap, setting handled_ to false leaves the message to the default
  // handling as well.
  handled_ = false;
}

void dlgCrashReport::OnPaint(HDC dc) {
  // There is no bitmap before OnCreate or after OnDestroy.
  if (!background_) {
    handled_ = false;
    return;
  }
  RECT client{};
  GetClientRect(hwnd(), &client);
  XMemoryDC source(CreateCompatibleDC(dc));
  XSelectObject select(source.get(), background_.get());
  BitBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, SRCCOPY);
}

// The same brush serves static controls and the window, so texts and links stand on the background
// colour.
HBRUSH dlgCrashReport::GetStaticBackgroundBrush(HDC, HWND) { return background_brush_.get(); }
HBRUSH dlgCrashReport::GetBackgroundBrush(HDC, HWND) { return background_brush_.get(); }

// Escape reaches the window as the dialog manager's cancel command: it
// closes the report as "Exit" does.
LRESULT dlgCrashReport::OnMessage(HWND, UINT msg, WPARAM wp, LPARAM, bool& handled) {
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL && HIWORD(wp) == 0) {
    handled = true;
    close();
  }
  // Other messages return 0 and keep the handled value they came with.
  return 0;
}

void show_crash_report(const std::wstring& dump_path) {
  // The control classes are registered before the window creates any controls.
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
  InitCommonControlsEx(&classes);
  // The theme is switched before creation, so the colours read in OnCreate follow it.
  switch_toolkit_theme(process_uses_dark_theme());
  dlgCrashReport report(dump_path);
  if (report.create()) report.runMessageLoop();
}
