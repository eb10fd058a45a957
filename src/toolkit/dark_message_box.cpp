/*
 * Shows message boxes that follow the theme. themed_message_box uses an installed answerer first;
 * in the dark theme it runs MessageBoxWindow modally from a frame-only dialog template; otherwise
 * it calls the platform's MessageBoxW. MessageBoxWindow sizes and places itself in OnCreate and
 * paints its own title line, icon and text. It ends with IDOK or IDCANCEL through its buttons,
 * Escape or closing.
 */
#include "toolkit/dark_message_box.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "toolkit/dialog_template.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "toolkit/xbutton.h"
#include "toolkit/xwindow.h"

namespace {
constexpr int kTextPx = 15;

class MessageBoxWindow : public XWindow {
 public:
  MessageBoxWindow(std::wstring text, std::wstring caption, UINT type)
      : text_(std::move(text)), caption_(std::move(caption)), type_(type) {}

  void OnCreate() override {
    SetWindowTextW(hwnd(), caption_.c_str());
    // Only the four icon types map to a system icon; any other icon bits give no icon and no icon
    // column.
    const LPCWSTR system_icon = [this]() -> LPCWSTR {
      switch (type_ & MB_ICONMASK) {
        case MB_ICONERROR: return IDI_HAND;
        case MB_ICONWARNING: return IDI_EXCLAMATION;
        case MB_ICONQUESTION: return IDI_QUESTION;
        case MB_ICONINFORMATION: return IDI_ASTERISK;
        default: return nullptr;
      }
    }();
    const int icon_size = scale(32);
    if (system_icon)
      icon_ = static_cast<HICON>(LoadImageW(nullptr, system_icon, IMAGE_ICON, icon_size, icon_size, LR_SHARED));

    // Lay the box out in pixels around its text.
    const int pad = scale(16), gap = scale(12);
    title_height_ = scale(30);
    XWindowDC dc(hwnd());
    RECT text{0, 0, scale(420), 0};
    {
      XSelectObject font(dc.get(), tahoma(kTextPx));
      // DT_CALCRECT keeps the scaled width as the wrap limit and returns the wrapped text's height
      // in bottom.
      DrawTextW(dc.get(), text_.c_str(), static_cast<int>(text_.size()), &text,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    }
    const int icon_w = icon_ ? icon_size + gap : 0;
    const int body_h = std::max(static_cast<int>(text.bottom), icon_ ? icon_size : 0);
    // Only MB_OKCANCEL gets a second button; every other type shows OK alone.
    const bool with_cancel = (type_ & MB_TYPEMASK) == MB_OKCANCEL;
    const int button_w = scale(84), button_h = scale(26), button_gap = scale(8);
    const int buttons_w = with_cancel ? 2 * button_w + button_gap : button_w;
    const int title_w = text_size(dc.get(), caption_, tahoma(kTextPx, FW_BOLD)).cx;
    // Example with scale as identity, a 300 by 45 text, an icon and a narrow caption: icon_w = 32
    // + 12 = 44, body_h = 45, width = max(16 + 44 + 300 + 16, 116, title, 260) = 376, and height =
    // 30 + 16 + 45 + 16 + 26 + 16 = 149.
    const int width = std::max({pad + icon_w + static_cast<int>(text.right) + pad, pad + buttons_w + pad,
                                title_w + 2 * pad, scale(260)});
    const int height = title_height_ + pad + body_h + pad + button_h + pad;
    // The icon and the text are centred in body_h; in the example the icon's top is 30 + 16 + (45
    // - 32) / 2 = 52.
    icon_at_ = {pad, title_height_ + pad + (body_h - (icon_ ? icon_size : 0)) / 2};
    text_rect_ = {pad + icon_w, title_height_ + pad + (body_h - text.bottom) / 2, width - pad,
                  title_height_ + pad + (body_h - text.bottom) / 2 + text.bottom};

    // Centred over the owner (or the screen) like the platform's box.
    RECT over{};
    const HWND owner = GetWindow(hwnd(), GW_OWNER);
    // Without an owner, or when the owner's rectangle cannot be read, the box centres on the work
    // area.
    if (!owner || !GetWindowRect(owner, &over)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
    SetWindowPos(hwnd(), nullptr, over.left + (over.right - over.left - width) / 2,
                 over.top + (over.bottom - over.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    setRoundedRegion();

    const int top = height - pad - button_h;
    // The buttons are centred as a group, and the lambda advances left after each one, so Cancel
    // lands to the right of OK.
    int left = (width - buttons_w) / 2;
    const COLORREF fill = theme_colorref(ThemeColor::DialogFill);
    const auto button = [&](XButton& b, int id, const wchar_t* caption) {
      XButton::CreateArgs args;
      args.owner = this;
      args.id = id;
      args.rect = {left, top, left + button_w, top + button_h};
      args.caption = caption;
      args.background = fill;
      b.create(args);
      left += button_w + button_gap;
    };
    button(ok_, IDOK, L"OK");
    if (with_cancel) button(cancel_, IDCANCEL, L"Cancel");
    SetFocus(ok_.control());
    SendMessageW(hwnd(), DM_SETDEFID, IDOK, 0);
    MessageBeep(type_ & MB_ICONMASK);
  }

  void OnPaint(HDC dc) override {
    RECT r{};
    GetClientRect(hwnd(), &r);
    fill_rect(dc, r, theme_colorref(ThemeColor::DialogFill));
    RECT title{r.left, r.top, r.right, r.top + title_height_};
    fill_rect(dc, title, theme_colorref(ThemeColor::TitleBar));
    draw_text(dc, caption_, title, tahoma(kTextPx, FW_BOLD), theme_colorref(ThemeColor::Text),
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (icon_) draw_icon(dc, icon_, icon_at_.x, icon_at_.y, scale(32), scale(32));
    draw_text(dc, text_, text_rect_, tahoma(kTextPx), theme_colorref(ThemeColor::Text),
              DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS);
    // The frame is drawn last so that nothing paints over it.
    rounded_window_frame(dc, r, theme_colorref(ThemeColor::DialogBorder));
  }

  void OnLButtonDown(int, int y, UINT msg, WPARAM) override {
    // The title line moves the box, as a caption would.
    if (msg != WM_LBUTTONDOWN || y >= title_height_) return;
    // Releasing the capture and sending a caption hit to the window hands the drag to the system's
    // move loop.
    ReleaseCapture();
    SendMessageW(hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
  }

  void OnIdOk() override { endDialog(IDOK); }
  // Escape and closing answer Cancel, or OK when the box has no Cancel.
  void OnIdCancel() override { endDialog((type_ & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDOK); }
  void OnClose() override { OnIdCancel(); }

 private:
  std::wstring text_, caption_;
  UINT type_;
  HICON icon_ = nullptr;  // shared system icon
  POINT icon_at_{};
  RECT text_rect_{};
  int title_height_ = 0;
  XButton ok_, cancel_;
};
}  // namespace

int dark_message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  // The template only carries the frame; OnCreate lays the box out.
  const DialogTemplate frame(WS_POPUP | WS_CLIPCHILDREN, 0, RECT{0, 0, 200, 80},
                             caption);
  MessageBoxWindow box(text, caption, type);
  return static_cast<int>(box.runModalIndirect(frame.get(), owner));
}

namespace {
std::mutex g_answerer_lock;
MessageBoxAnswerer g_answerer;
}  // namespace

void set_message_box_answerer(MessageBoxAnswerer answerer) {
  std::lock_guard<std::mutex> hold(g_answerer_lock);
  g_answerer = std::move(answerer);
}

int themed_message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  // The answerer is copied under the lock and called outside it. An answerer may therefore call
  // set_message_box_answerer itself without deadlocking, and a replacement made during a call does
  // not affect that call.
  MessageBoxAnswerer answerer;
  {
    std::lock_guard<std::mutex> hold(g_answerer_lock);
    answerer = g_answerer;
  }
  if (answerer) return answerer(MessageBoxCall{owner, text, caption, type});
  // An installed answerer takes every call, whatever the theme.
  if (toolkit_dark()) return dark_message_box(owner, text, caption, type);
  return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}
