/*
 * Draws the main window's title bar into an off-screen bitmap and creates, places, shows and hides
 * its row of title buttons. Until createButtons has run, layout and showButtons do nothing and
 * button returns null. redraw renders the background and the centred title at the window's current
 * width and swaps the finished bitmap in under lock_. paint copies that bitmap to the screen under
 * the same lock, so a paint never meets a half-replaced bitmap or mismatched sizes.
 */
#include "ui/main_title_bar.h"

#include "toolkit/draw_helpers.h"
#include "resources/resource_ids.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"

namespace {
constexpr int kTitleFontPx96 = 21;
constexpr int kTitleHeightDlu = 16;

// Looks in TitleButton order, indexed by the button's number: an icon for the dark and the light
// theme, a caption and the tooltip.
struct ButtonLook {
  int dark_icon, light_icon;
  const wchar_t* caption;
  const wchar_t* tooltip;
};
constexpr ButtonLook kLooks[kTitleButtonCount] = {
    {IDI_TITLE_HELP, IDI_TITLE_HELP, L"", L"Help"},
    {IDI_TITLE_SETTINGS_DARK, IDI_TITLE_SETTINGS_LIGHT, L"", L"Settings"},
    {IDI_TITLE_MINIMIZE_DARK, IDI_TITLE_MINIMIZE_LIGHT, L"-", L"Minimize"},
    {IDI_TITLE_MAXIMIZE_DARK, IDI_TITLE_MAXIMIZE_LIGHT, L"[]", L"Maximize / Restore"},
    {IDI_TITLE_CLOSE_DARK, IDI_TITLE_CLOSE_LIGHT, L"X", L"Close"},
};
// Ids of the buttons: above every control of the dialog template.
constexpr int kFirstButtonId = 2001;

// A square kTitleButtonSize96 pixels wide at 96 DPI, scaled, at the left edge that
// title_button_left gives for this width and DPI.
RECT button_rect(TitleButton which, int client_width) {
  const int left = title_button_left(which, client_width, screen_dpi());
  const int top = scale(kTitleButtonTop96);
  return {left, top, left + scale(kTitleButtonSize96), top + scale(kTitleButtonSize96)};
}
}  // namespace

const wchar_t* main_window_title() { return L"Auralith Tallydisc"; }

HFONT MainTitleBar::font() const { return tahoma(kTitleFontPx96); }

void MainTitleBar::createButtons(XWindow& owner, int width, Actions actions) {
  // The icons are chosen by the theme in effect when the buttons are created.
  const bool dark = toolkit_dark();
  for (int i = 0; i < kTitleButtonCount; ++i) {
    XButton::CreateArgs a;
    a.owner = &owner;
    a.id = kFirstButtonId + i;
    a.rect = button_rect(static_cast<TitleButton>(i), width);
    a.caption = kLooks[i].caption;
    a.icon_id = dark ? kLooks[i].dark_icon : kLooks[i].light_icon;
    a.icon_w96 = a.icon_h96 = kTitleButtonSize96;
    a.background = theme_colorref(ThemeColor::TitleBar);
    a.tooltip = kLooks[i].tooltip;
    // Each action is moved out of the array, so action i belongs to button i and the Actions
    // passed in are consumed.
    a.onClick = std::move(actions[i]);
    // A second call replaces, and so destroys, the buttons of the earlier call.
    buttons_[i] = std::make_unique<XButton>();
    buttons_[i]->create(a);
  }
}

void MainTitleBar::layout(int client_width) {
  for (int i = 0; i < kTitleButtonCount; ++i) {
    // Skips buttons not yet created or without a control, so a layout before createButtons does
    // nothing.
    if (!buttons_[i] || !buttons_[i]->control()) continue;
    const RECT r = button_rect(static_cast<TitleButton>(i), client_width);
    // Only the position changes; SWP_NOSIZE keeps the size given at creation.
    SetWindowPos(buttons_[i]->control(), nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MainTitleBar::showButtons(bool show) {
  for (const auto& b : buttons_)
    if (b && b->control()) ShowWindow(b->control(), show ? SW_SHOW : SW_HIDE);
}

HWND MainTitleBar::button(TitleButton which) const {
  const auto& b = buttons_[static_cast<int>(which)];
  return b ? b->control() : nullptr;
}

void MainTitleBar::redraw(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left;
  // The height comes from this window's dialog units, not from the window's own height.
  const int height = dlu_y(window, kTitleHeightDlu);
  XWindowDC screen(window);
  // Held through drawing and the swap, so paint cannot copy bitmap_ while width_ and height_
  // belong to another bitmap.
  std::lock_guard<std::mutex> hold(lock_);
  XMemoryDC dc(CreateCompatibleDC(screen.get()));
  // A zero or negative size is raised to 1 so the bitmap can still be created; width_ keeps the
  // unraised width.
  XBitmap bitmap(CreateCompatibleBitmap(screen.get(), width > 0 ? width : 1, height > 0 ? height : 1));
  // On failure the previous bitmap, sizes and title_shown_ are kept.
  if (!dc || !bitmap) return;
  {
    XSelectObject select(dc.get(), bitmap.get());
    fill_rect(dc.get(), RECT{0, 0, width, height}, theme_colorref(ThemeColor::TitleBar));
    const std::wstring title = main_window_title();
    const SIZE text = text_size(dc.get(), title, font());
    // The title is drawn only when title_fits allows its width in this bar; titleShown reports the
    // outcome.
    title_shown_ = title_fits(width, text.cx);
    if (title_shown_) {
      // A 600-pixel bar and a 200-pixel title give left = 200; the text sits 1 pixel below the
      // top.
      const int left = (width - text.cx) / 2;
      draw_text(dc.get(), title, RECT{left, 1, left + text.cx, 1 + text.cy}, font(),
                theme_colorref(ThemeColor::Text), DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  bitmap_ = std::move(bitmap);
  width_ = width;
  height_ = height;
}

// Returns false until a redraw has produced a bitmap.
bool MainTitleBar::paint(HDC dc) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!bitmap_) return false;
  XMemoryDC source(CreateCompatibleDC(dc));
  XSelectObject select(source.get(), bitmap_.get());
  // Copies only width_ by height_ from the origin; the rest of dc is left as it was.
  BitBlt(dc, 0, 0, width_, height_, source.get(), 0, 0, SRCCOPY);
  return true;
}
