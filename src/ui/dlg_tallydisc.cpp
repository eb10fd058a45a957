/*
 * The main window. Construction wires the album actions to the album list and the title bar and
 * sets the toolkit theme. OnCreate then applies the theme, sets the icons and title, restores the
 * placement, creates the title-bar buttons and the list area, starts a 250 ms work timer and
 * launches the scanner. OnClose writes the placement before ending. OnMessage handles the
 * taskbar-button message, display changes, double-clicks in the title area and lost capture, and
 * passes every other message on.
 */
#include "ui/dlg_tallydisc.h"

#include <windowsx.h>

#include "resources/resource_ids.h"
#include "shell/crash_reporting.h"
#include "shell/data_folder.h"
#include "shell/platform_theme.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/main_thread_sync.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_theme.h"
#include "ui/main_window_placement.h"
#include "ui/run_list_data.h"
#include "ui/taskbar_progress_rules.h"
#include "ui/window_placement.h"

namespace {
constexpr UINT kCycleTimerMs = 250;
// The title area, where a press drags the window and a double-click
// toggles maximised.
constexpr int kTitleAreaDlu = 14;
constexpr int kAppIconBig = 256;

// The common controls' scaled icon loader where it exists (version 6 only,
// so looked up), else the plain loader.
HICON load_scaled_icon(int id, int size) {
  using Loader = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
  HICON icon = nullptr;
  if (HMODULE controls = GetModuleHandleW(L"comctl32.dll")) {
    const auto loader =
        reinterpret_cast<Loader>(reinterpret_cast<void*>(GetProcAddress(controls, "LoadIconWithScaleDown")));
    if (loader && SUCCEEDED(loader(XWindow::moduleInstance(), MAKEINTRESOURCEW(id), size, size, &icon))) return icon;
  }
  return static_cast<HICON>(
      LoadImageW(XWindow::moduleInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}
}  // namespace

dlgTallydisc::dlgTallydisc(VerificationServices services)
    : clTallydiscCommon(data_folder(), std::move(services)),
      album_actions_(
          *this,
          [this]() -> std::optional<AlbumListData> {
            // Until results are shown, the album actions get no list data.
            if (!results_shown_) return std::nullopt;
            return album_list_data(*this);
          },
          [this](bool shown) { title_bar_.showButtons(shown); }),
      album_list_(album_actions_),
      watch_folders_(data_folder()),
      pending_taskbar_(kTaskbarNothingPending),
      run_done_(XEvent::adopt(CreateEventW(nullptr, TRUE, FALSE, nullptr))) {
  // The theme is read once, and the toolkit is switched only when it differs.
  dark_ = process_uses_dark_theme();
  if (dark_ != toolkit_dark()) switch_toolkit_theme(dark_);
}

dlgTallydisc::~dlgTallydisc() {
  // The window goes while this object can still see its own messages.
  if (hwnd()) DestroyWindow(hwnd());
}

void dlgTallydisc::run() { runModal(moduleInstance(), IDD_MAIN, nullptr); }

int dlgTallydisc::titleAreaHeight() const { return dlu_y(hwnd(), kTitleAreaDlu); }

void dlgTallydisc::OnCreate() {
  reinstall_crash_filter();
  if (dark_) apply_window_theme(hwnd());
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  // The program's icon, large for the task switcher and small for the
  // taskbar.
  const HICON big = load_scaled_icon(IDI_APP, kAppIconBig);
  const auto small = static_cast<HICON>(LoadImageW(moduleInstance(), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                   LR_DEFAULTCOLOR));
  setIcons(big, small);
  SetWindowTextW(hwnd(), main_window_title());
  background_brush_ = XBrush(CreateSolidBrush(theme_colorref(ThemeColor::WindowBackground)));
  // Adds the minimise and maximise boxes to the style given by the dialog resource.
  SetWindowLongW(hwnd(), GWL_STYLE, GetWindowLongW(hwnd(), GWL_STYLE) | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);

  restorePlacement();

  title_bar_.redraw(hwnd());
  startButtonAnimation();
  RECT client{};
  // The client size is read after restorePlacement, so the buttons and layout use the restored
  // size.
  GetClientRect(hwnd(), &client);
  title_bar_.createButtons(*this, client.right,
                           {[this] { openHelpPage(); }, [this] { openSettings(); },
                            [this] { ShowWindow(hwnd(), SW_MINIMIZE); }, [this] { toggleMaximized(); },
                            [this] { OnClose(); }});
  XMainThreadSyncImpl::instance();
  createListArea();
  // Calls OnSize directly so the controls are laid out at the initial size.
  OnSize(client.right, client.bottom, SIZE_RESTORED);

  attach(album_list_.searchBox().hwnd());
  SetFocus(album_list_.searchBox().hwnd());
  cycle_timer_ = addTimer(kCycleTimerMs, L"WorkCycle");
  // The scanner starts last, once the timer and the list area exist.
  launchScanner(false);
}

void dlgTallydisc::OnDestroy() {
  killAllTimers();
  detach();
  taskbar_.release();
  // handled_ = false leaves the rest of the destroy handling to the default.
  handled_ = false;
}

void dlgTallydisc::OnClose() {
  // The normal rectangle and the maximised flag are stored before the dialog ends.
  write_stored_placement({normal_, maximized_});
  endDialog(0);
}

void dlgTallydisc::OnPaint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  RECT below = client;
  // When the title bar paints itself, the fill starts below it; otherwise the fill covers the
  // whole client area.
  if (title_bar_.paint(dc)) below.top = title_bar_.height();
  FillRect(dc, &below, background_brush_.get());
}

// Static controls and the window share one brush, so their backgrounds match.
HBRUSH dlgTallydisc::GetStaticBackgroundBrush(HDC, HWND) { return background_brush_.get(); }
HBRUSH dlgTallydisc::GetBackgroundBrush(HDC, HWND) { return background_brush_.get(); }

LRESULT dlgTallydisc::OnMessage(HWND, UINT msg, WPARAM, LPARAM lp, bool& handled) {
  handled = false;
  // The taskbar message is registered at run time, so it cannot be a switch case and is checked
  // first.
  if (msg == TaskbarProgress::buttonCreatedMessage()) {
    taskbar_.create(hwnd());
    handled = true;
    return 0;
  }
  switch (msg) {
    case WM_DISPLAYCHANGE:
      // The tick time is recorded only when the new width and height, from the low and high words
      // of lp, call for a refit.
      if (display_change_needs_refit(maximized_, LOWORD(lp), HIWORD(lp), window_rect(hwnd())))
        display_changed_at_ = GetTickCount64();
      break;
    case WM_LBUTTONDBLCLK:
      // Only double-clicks above the title area's height are taken; the others are passed on.
      if (GET_Y_LPARAM(lp) < titleAreaHeight()) {
        toggleMaximized();
        handled = true;
      }
      break;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      break;
    default: break;
  }
  return 0;
}
