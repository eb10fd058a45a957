/*
 * Shows the album-processing progress dialog. It polls shared progress state every 50 ms under
 * ProgressLock rather than being told of changes. background_ holds the fill, the frame, the icon
 * and the current status text. canvas_ is background_ with covers drawn on top, and OnPaint copies
 * canvas_. Each tick ends the dialog once the run has ended, moves the bar, redraws for a new
 * status and shows a queued cover. It also passes close and minimize clicks back as requests.
 * Cancel sets run_ended directly, so the next tick ends the dialog.
 */
#include "ui/dlg_processing_albums.h"

#include <commctrl.h>

#include "covers/xplatform_image_win.h"
#include "resources/resource_ids.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/owner_placement.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/processing_layout.h"
#include "ui/processing_progress.h"
#include "ui/progress_icon.h"

namespace {
constexpr UINT kTimerMs = 50;
constexpr int kStatusFontPx96 = 21;
constexpr int kIconTopDlu = 10;
// The two frame buttons: 24 pixels square, their left edges this far from
// the right edge, clear of the rounded corner.
constexpr int kFrameButton96 = 24;
constexpr int kMinimizeFromRight96 = 60;
constexpr int kCloseFromRight96 = 34;
constexpr int kFrameButtonTop96 = 8;

RECT to_rect(const PxRect& r) { return {r.left, r.top, r.right, r.bottom}; }
}  // namespace

dlgProcessingAlbums::~dlgProcessingAlbums() {
  if (hwnd()) DestroyWindow(hwnd());
}

INT_PTR dlgProcessingAlbums::run(HWND owner) { return runModal(moduleInstance(), IDD_PROCESSING, owner); }

void dlgProcessingAlbums::OnCreate() {
  // These reset on every creation, so a rerun starts at the first cover place and always sends the
  // first percent.
  place_ = 0;
  last_percent_ = -1;
  minimize_clicked_ = close_clicked_ = false;
  centre_over_owner(hwnd());
  SetWindowLongW(hwnd(), GWL_STYLE, GetWindowLongW(hwnd(), GWL_STYLE) | WS_MINIMIZEBOX);
  setRoundedRegion();
  startButtonAnimation();

  const int size = progress_icon_size(screen_dpi());
  icon_ = XIcon(static_cast<HICON>(
      LoadImageW(moduleInstance(), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
  std::wstring no_text;
  // Passing an empty status draws the background without text.
  drawBackground(no_text);

  RECT client{};
  GetClientRect(hwnd(), &client);
  const bool dark = toolkit_dark();
  const COLORREF fill = theme_colorref(ThemeColor::ProcessingFill);
  const auto frame_button = [&](XButton& button, int id, int from_right, int dark_icon, int light_icon,
                                const wchar_t* caption, bool& clicked) {
    XButton::CreateArgs a;
    a.owner = this;
    a.id = id;
    // Offsets are measured from the right edge. At 96 DPI in a 400-pixel client, minimize covers x
    // 340 to 364 and close covers 366 to 390.
    const int left = client.right - scale(from_right), top = scale(kFrameButtonTop96);
    a.rect = {left, top, left + scale(kFrameButton96), top + scale(kFrameButton96)};
    a.caption = caption;
    a.icon_id = dark ? dark_icon : light_icon;
    a.icon_w96 = a.icon_h96 = kFrameButton96;
    a.background = fill;
    // The click only sets a flag, and the timer tick acts on it under the lock.
    a.onClick = [&clicked] { clicked = true; };
    button.create(a);
  };
  frame_button(minimize_, 3001, kMinimizeFromRight96, IDI_TITLE_MINIMIZE_DARK, IDI_TITLE_MINIMIZE_LIGHT, L"-",
               minimize_clicked_);
  frame_button(close_, 3002, kCloseFromRight96, IDI_TITLE_CLOSE_DARK, IDI_TITLE_CLOSE_LIGHT, L"X", close_clicked_);

  XButton::CreateArgs cancel;
  cancel.owner = this;
  cancel.background = fill;
  cancel_.attach(GetDlgItem(hwnd(), IDC_PROCESSING_CANCEL), cancel);
  const HWND bar = GetDlgItem(hwnd(), IDC_PROGRESS);
  // The bar's range of 0 to 100 matches progress->percent.
  SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  bar_.attach(bar);
  timer_ = addTimer(kTimerMs, L"Processing");
}

void dlgProcessingAlbums::OnDestroy() {
  bar_.detach();
  handled_ = false;
}

void dlgProcessingAlbums::drawBackground(std::wstring& status) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  XWindowDC screen(hwnd());
  // Both buffers are rebuilt together, and only when the client size changes.
  if (background_.width() != client.right || background_.height() != client.bottom) {
    background_ = XBackBuffer(screen.get(), client.right, client.bottom);
    canvas_ = XBackBuffer(screen.get(), client.right, client.bottom);
  }
  HDC dc = background_.dc();
  fill_rect(dc, client, theme_colorref(ThemeColor::ProcessingFill));
  rounded_window_frame(dc, client, theme_colorref(ThemeColor::DialogBorder));
  const DialogBaseUnits base = dialog_base_units(hwnd());
  const PxRect icon = progress_icon_rect(progress_icon_size(screen_dpi()), kIconTopDlu, base);
  if (icon_) draw_icon(dc, icon_.get(), icon.left, icon.top, icon.width(), icon.height());
  if (!status.empty()) {
    const HFONT font = tahoma(kStatusFontPx96);
    const PxRect text = progress_text_rect(icon, text_size(dc, status, font).cy, client.right, base);
    draw_text(dc, status, to_rect(text), font, theme_colorref(ThemeColor::Text),
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The status is cleared through the reference, so the shared text is used once and not redrawn
    // on later ticks.
    status.clear();
  }
  // Copying the new background onto the canvas also wipes the covers shown so far.
  BitBlt(canvas_.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void dlgProcessingAlbums::showCover(const XPlatformImage& cover) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  const PxRect place = cover_place(place_, client.right, dialog_base_units(hwnd()));
  // The place is restored from the background first, so a smaller cover leaves no pixels of the
  // previous one.
  BitBlt(canvas_.dc(), place.left, place.top, place.width(), place.height(), background_.dc(), place.left, place.top,
         SRCCOPY);
  // The cover is taken as XPlatformImageWin; with no bitmap, the place stays blank.
  if (auto* bitmap = static_cast<const XPlatformImageWin&>(cover).bitmap()) {
    const PxRect at = centred_in(place, cover.width(), cover.height());
    Gdiplus::Graphics graphics(canvas_.dc());
    graphics.DrawImage(bitmap, at.left, at.top, at.width(), at.height());
  }
  const RECT r = to_rect(place);
  InvalidateRect(hwnd(), &r, TRUE);
  // Moves to the next place; a new status puts it back to 0.
  place_ = next_cover_place(place_);
}

void dlgProcessingAlbums::OnPaint(HDC dc) {
  if (!canvas_.valid()) {
    handled_ = false;
    return;
  }
  BitBlt(dc, 0, 0, canvas_.width(), canvas_.height(), canvas_.dc(), 0, 0, SRCCOPY);
}

void dlgProcessingAlbums::OnTimer(std::uint64_t id, std::uintptr_t) {
  // Ticks of other timers are passed on unhandled.
  if (id != timer_) {
    handled_ = false;
    return;
  }
  // The lock is held for the whole tick.
  ProgressLock progress;
  // run_ended is checked first, so a finished run gets no further updates.
  if (progress->run_ended) {
    endDialog(0);
    return;
  }
  // The bar is sent a new position only when the percent changes.
  if (progress->percent != last_percent_) {
    last_percent_ = progress->percent;
    SendDlgItemMessageW(hwnd(), IDC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(last_percent_), 0);
  }
  if (!progress->status.empty()) {
    place_ = 0;
    drawBackground(progress->status);
  }
  if (progress->cover) {
    showCover(*progress->cover);
    progress->cover.reset();
  }
  if (close_clicked_) {
    close_clicked_ = false;
    // The close box ends the run, and the dialog closes on the next tick.
    progress->run_ended = true;
  }
  if (minimize_clicked_) {
    minimize_clicked_ = false;
    progress->minimize_requested = true;
  }
}

LRESULT dlgProcessingAlbums::OnMessage(HWND, UINT msg, WPARAM wp, LPARAM, bool& handled) {
  // Only the Cancel button's click notification, whose code is 0, is taken. The dialog then closes
  // on the next tick.
  if (msg == WM_COMMAND && LOWORD(wp) == IDC_PROCESSING_CANCEL && HIWORD(wp) == 0) {
    ProgressLock progress;
    progress->run_ended = true;
    handled = true;
    return 0;
  }
  // Every other message goes on to the default handling.
  handled = false;
  return 0;
}
