/*
 * Runs the delete confirmation from its dialog template. OnCreate centres and rounds the dialog
 * and draws everything into a back buffer. It then attaches themed buttons and a check box to the
 * template's controls. OnPaint and the check box's background callback both copy from that buffer.
 * OK reads the box and ends with 1; Cancel and the close box clear it and end with 0. run keeps
 * skip only together with a confirmation.
 */
#include "ui/dlg_ok_to_del.h"

#include "resources/resource_ids.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/owner_placement.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/blended_dialog.h"

namespace {
constexpr int kPicture96 = 85;
constexpr int kPictureLeftDlu = 10, kPictureTopDlu = 9;
constexpr int kMessageLeftDlu = 80, kMessageTopDlu = 14;
constexpr int kMessageFontPx96 = 21;
constexpr int kSkipLeftDlu = 93, kSkipTopDlu = 44;
constexpr int kSkipFontPx96 = 14;
// A question too long for one line at its size is drawn smaller, down to
// this size, rather than wrapping into the check box's row.
constexpr int kMessageSmallestPx96 = 14;
constexpr int kRightMarginDlu = 8;
// The check box is 9 dialog units high; its caption is centred on it.
constexpr int kBoxHeightDlu = 9;
}  // namespace

dlgOkToDel::dlgOkToDel(std::wstring message) : message_(std::move(message)) {}

dlgOkToDel::~dlgOkToDel() {
  if (hwnd()) DestroyWindow(hwnd());
}

ConfirmAnswer dlgOkToDel::run(HWND owner) {
  // Resetting skip_ keeps a reused object from carrying an earlier tick.
  skip_ = false;
  const INT_PTR result = runModal(moduleInstance(), IDD_CONFIRM, owner);
  ConfirmAnswer answer;
  // Both 0 (Cancel or close) and -1 (a failed runModal) count as not confirmed.
  answer.confirmed = result != 0 && result != -1;
  answer.skip = answer.confirmed && skip_;
  return answer;
}

void dlgOkToDel::OnCreate() {
  centre_over_owner(hwnd());
  setRoundedRegion();
  picture_ = load_icon(IDI_CONFIRM_DELETE, kPicture96, kPicture96);
  drawBackground();

  RECT client{};
  GetClientRect(hwnd(), &client);
  for (auto [button, id] : {std::pair{&ok_, IDOK}, std::pair{&cancel_, IDCANCEL}}) {
    const HWND control = GetDlgItem(hwnd(), id);
    RECT r{};
    GetWindowRect(control, &r);
    // Converts the button's two screen corners into client coordinates.
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
    XButton::CreateArgs args;
    args.owner = this;
    // Each button takes the background colour at its own vertical middle, so it matches the blend
    // where it stands.
    args.background = blended_dialog_color_at((r.top + r.bottom) / 2, client.bottom);
    button->attach(control, args);
  }
  XCheckBox::CreateArgs box;
  box.owner = this;
  // The check box paints behind itself from the back buffer, matching the blend pixel for pixel.
  box.paint_background = [this](HDC dc, const RECT& r) { paintBehind(dc, r); };
  box_.attach(GetDlgItem(hwnd(), IDC_SKIP_CONFIRMATION), box);
  startButtonAnimation();
  SetFocus(GetDlgItem(hwnd(), IDOK));
}

void dlgOkToDel::drawBackground() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  XWindowDC screen(hwnd());
  background_ = XBackBuffer(screen.get(), client.right, client.bottom);
  HDC dc = background_.dc();
  draw_blended_dialog_background(dc, client);
  const int s = scale(kPicture96);
  draw_icon(dc, picture_.get(), dlu_x(hwnd(), kPictureLeftDlu), dlu_y(hwnd(), kPictureTopDlu), s, s);

  const COLORREF ink = theme_colorref(ThemeColor::Text);
  const int right = client.right - dlu_x(hwnd(), kRightMarginDlu);
  const int message_left = dlu_x(hwnd(), kMessageLeftDlu), message_top = dlu_y(hwnd(), kMessageTopDlu);
  int px = kMessageFontPx96;
  while (px > kMessageSmallestPx96 && message_left + text_size(dc, message_, tahoma(px)).cx > right) --px;
  // Smaller text keeps its middle where the full size has it.
  const int full_h = text_size(dc, message_, tahoma(kMessageFontPx96)).cy;
  // The rectangle's height comes from the full size, and DT_VCENTER centres the smaller text in
  // it.
  const RECT message{message_left, message_top, right, message_top + full_h};
  // Text still too long at the smallest size ends in an ellipsis.
  draw_text(dc, message_, message, tahoma(px), ink, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

  const int box_top = dlu_y(hwnd(), kSkipTopDlu);
  // The caption's rectangle reaches 4 scaled pixels above and below the box's 9 dialog units, with
  // the caption centred in that band.
  const RECT skip{dlu_x(hwnd(), kSkipLeftDlu), box_top - scale(4), right,
                  box_top + dlu_y(hwnd(), kBoxHeightDlu) + scale(4)};
  draw_text(dc, kSkipConfirmationText, skip, tahoma(kSkipFontPx96), ink, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void dlgOkToDel::paintBehind(HDC dc, const RECT& r) const {
  // Copies the same rectangle from the back buffer.
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, background_.dc(), r.left, r.top, SRCCOPY);
}

void dlgOkToDel::OnPaint(HDC dc) {
  if (!background_.valid()) {
    handled_ = false;
    return;
  }
  BitBlt(dc, 0, 0, background_.width(), background_.height(), background_.dc(), 0, 0, SRCCOPY);
}

void dlgOkToDel::OnIdOk() {
  // The box is read before endDialog, while the control still exists.
  skip_ = SendDlgItemMessageW(hwnd(), IDC_SKIP_CONFIRMATION, BM_GETCHECK, 0, 0) == BST_CHECKED;
  endDialog(1);
}

void dlgOkToDel::OnIdCancel() {
  skip_ = false;
  endDialog(0);
}

void dlgOkToDel::OnClose() {
  skip_ = false;
  endDialog(0);
}

ConfirmAnswer confirm_delete(const std::wstring& message, HWND owner) { return dlgOkToDel(message).run(owner); }
