#include "ui/album_search_box.h"

#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/visible_list.h"

namespace {
// The typed text, 15 pixels at 96 DPI like the drop lists beside the box.
constexpr int kTextFontPx96 = 15;
// The placeholder: DPI / 6 pixels (16 at 96 DPI), italic.
constexpr int kPlaceholderFontPx96 = 16;
}  // namespace

void AlbumSearchBox::attach(HWND edit) {
  edit_ = edit;
  last_key_at_ = 0;
  brush_.reset(CreateSolidBrush(theme_colorref(ThemeColor::ControlFill)));
  apply_control_theme(edit_);
  putPlaceholder();
}

std::wstring AlbumSearchBox::text() const {
  const int length = GetWindowTextLengthW(edit_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), length + 1)));
  return text;
}

bool AlbumSearchBox::showsPlaceholder() const { return text() == kSearchPlaceholder; }

bool AlbumSearchBox::blank() const { return GetWindowTextLengthW(edit_) == 0; }

void AlbumSearchBox::putPlaceholder() {
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma(kPlaceholderFontPx96, FW_NORMAL, true)), FALSE);
  SetWindowTextW(edit_, std::wstring(kSearchPlaceholder).c_str());
}

void AlbumSearchBox::typed(std::uint64_t now) {
  if (showsPlaceholder()) {
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma(kTextFontPx96)), FALSE);
    SetWindowTextW(edit_, L"");
  }
  last_key_at_ = now;
}

HBRUSH AlbumSearchBox::colors(HDC dc) {
  // The field keeps the theme's colour, placeholder or not, so that it does
  // not change under the user's first key.
  if (showsPlaceholder()) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, theme_colorref(ThemeColor::Placeholder));
  } else {
    SetTextColor(dc, theme_colorref(ThemeColor::Text));
  }
  SetBkColor(dc, theme_colorref(ThemeColor::ControlFill));
  return brush_.get();
}
