/*
 * Runs a modal progress dialog that cannot be cancelled while queued tag writes drain. run() takes
 * the current pending count as the total and opens the dialog. OnCreate loads the icon, paints the
 * back buffer, sets the bar's range and starts a 10 ms timer. Each tick re-reads the pending
 * count, moves the bar only when the percentage changes, and ends the dialog once the count
 * reaches zero. The status text stays in status_ only until drawBackground paints it into the back
 * buffer, which OnPaint copies to the window.
 */
#include "ui/dlg_processing_id_tags.h"

#include <commctrl.h>

#include "library/tag_engine.h"
#include "resources/resource_ids.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/owner_placement.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/blended_dialog.h"
#include "ui/progress_icon.h"
#include "ui/tag_progress.h"

namespace {
constexpr UINT kTimerMs = 10;
constexpr int kStatusFontPx96 = 21;
// The icon's top in dialog units.
constexpr int kIconTopDlu = 7;
}  // namespace

// An empty function falls back to pending_jobs, so pending_ is always callable.
dlgProcessingIDTags::dlgProcessingIDTags(std::function<std::size_t()> pending)
    : pending_(pending ? std::move(pending) : std::function<std::size_t()>(pending_jobs)) {}

dlgProcessingIDTags::~dlgProcessingIDTags() {
  if (hwnd()) DestroyWindow(hwnd());
}

bool dlgProcessingIDTags::run(HWND owner) {
  total_ = pending_();
  // With a zero total, no window is created and the caller gets false.
  if (total_ == 0) return false;
  status_ = kWritingTagsText;
  // Starting at -1 means the first tick always sends a position, even at 0 percent.
  last_percent_ = -1;
  runModal(moduleInstance(), IDD_TAG_WRITING, owner);
  return true;
}

void dlgProcessingIDTags::OnCreate() {
  centre_over_owner(hwnd());
  setRoundedRegion();
  // The DPI-scaled size is kept because drawBackground uses it to place and draw the icon.
  icon_size_ = progress_icon_size(screen_dpi());
  icon_ = XIcon(static_cast<HICON>(
      LoadImageW(moduleInstance(), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, icon_size_, icon_size_, LR_DEFAULTCOLOR)));
  drawBackground();
  const HWND bar = GetDlgItem(hwnd(), IDC_PROGRESS);
  // A range of 0 to 100 lets the percentage go to the bar unchanged.
  SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  bar_.attach(bar);
  timer_ = addTimer(kTimerMs, L"TagWriting");
}

// The status text is drawn into the background once and then forgotten.
void dlgProcessingIDTags::drawBackground() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  XWindowDC screen(hwnd());
  // The buffer is recreated only when its size differs from the client area; otherwise the old
  // buffer is painted over.
  if (background_.width() != client.right || background_.height() != client.bottom)
    background_ = XBackBuffer(screen.get(), client.right, client.bottom);
  HDC dc = background_.dc();
  draw_blended_dialog_background(dc, client);
  const DialogBaseUnits base = dialog_base_units(hwnd());
  const PxRect icon = progress_icon_rect(icon_size_, kIconTopDlu, base);
  draw_icon(dc, icon_.get(), icon.left, icon.top, icon_size_, icon_size_);
  if (!status_.empty()) {
    const HFONT font = tahoma(kStatusFontPx96);
    const PxRect box = progress_text_rect(icon, text_size(dc, status_, font).cy, client.right, base);
    const RECT text{box.left, box.top, box.right, box.bottom};
    draw_text(dc, status_, text, font, theme_colorref(ThemeColor::Text),
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // Clearing the text stops OnTimer from repainting the background on every tick.
    status_.clear();
  }
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void dlgProcessingIDTags::OnPaint(HDC dc) {
  // Until a buffer exists, handled_ = false leaves painting to the default handling.
  if (!background_.valid()) {
    handled_ = false;
    return;
  }
  BitBlt(dc, 0, 0, background_.width(), background_.height(), background_.dc(), 0, 0, SRCCOPY);
}

void dlgProcessingIDTags::OnTimer(std::uint64_t id, std::uintptr_t) {
  // Other timers are passed on, unhandled.
  if (id != timer_) {
    handled_ = false;
    return;
  }
  const std::size_t pending = pending_();
  if (pending == 0) {
    // The timer is removed before endDialog so that no tick arrives after the dialog has ended.
    removeTimer(timer_);
    endDialog(0);
    return;
  }
  const int percent = static_cast<int>(tag_progress_percent(pending, total_));
  // Comparing with the last value avoids sending PBM_SETPOS every 10 ms when the percentage has
  // not moved.
  if (percent != last_percent_) {
    last_percent_ = percent;
    SendDlgItemMessageW(hwnd(), IDC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
  }
  // The background is repainted only when a new status text is waiting.
  if (!status_.empty()) drawBackground();
}

// Enter, Escape and closing arrive as commands; none of them may stop the
// writing, so every command is taken and nothing is done.
void dlgProcessingIDTags::OnCommand(int, HWND, UINT) {}
