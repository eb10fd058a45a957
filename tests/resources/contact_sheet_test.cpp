// Writes build/screenshots/resources-contact-sheet.png: every icon as the
// windows load it, at its 96- and 144-DPI sizes, on the light backgrounds
// (window white, title bar 246) and the dark ones (window 26, 34, 41, title
// bar 9, 9, 9), and the two pictures beside the programs decoded at the
// album list's thumbnail sizes. It is there to be looked at; the test
// fails only when something cannot be loaded, decoded or written.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "covers/cover_decoder.h"
#include "covers/xplatform_image_win.h"
#include "resources/icon_table.h"
#include "support/paths.h"
#include "support/temp_folder.h"

namespace {

// Backgrounds are in the order of kBackgroundNames. Columns 0 and 1 are light and get black
// headers; columns 2 and 3 are dark and get white ones.
constexpr COLORREF kBackgrounds[] = {RGB(255, 255, 255), RGB(246, 246, 246), RGB(26, 34, 41), RGB(9, 9, 9)};
constexpr const wchar_t* kBackgroundNames[] = {L"light window", L"light title bar", L"dark window", L"dark title bar"};
// The sheet is one label column plus four background columns: 200 + 4 × 290 = 1360 pixels wide.
constexpr int kLabelWidth = 200;
constexpr int kColumnWidth = 290;
constexpr int kHeaderHeight = 30;
constexpr int kGap = 12;
// The album list's cover edge is about 80 pixels at 96 DPI.
constexpr int kThumbnail = 80;

// Each picture is decoded twice, at kThumbnail and at that edge scaled to 144 DPI.
struct Picture {
  const wchar_t* file;
  std::shared_ptr<const XPlatformImage> at96, at144;
};

// These deleters let unique_ptr release GDI objects and memory DCs on every exit, including an
// ASSERT's early return.
struct GdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using OwnedGdi = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, GdiDeleter>;
struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using OwnedDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

int row_height(const IconLoad& load) {
  // A row is as tall as the largest size drawn in it: the 144-DPI height for a scaled icon,
  // otherwise the fixed height, plus the gap.
  return (load.scaled ? scaled_size(load.height, 144) : load.height) + kGap;
}

void fill(HDC dc, RECT rect, COLORREF colour) {
  // The brush is deleted as soon as the fill returns.
  OwnedGdi brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

void label(HDC dc, int x, int y, int height, const std::wstring& text) {
  RECT rect{x + 8, y, x + kColumnWidth, y + height};
  // The text is inset 8 pixels and centred vertically, and an "&" is shown as written.
  DrawTextW(dc, text.c_str(), -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Draws one row's icon at its sizes in every background column; false when
// a size cannot be loaded.
bool draw_icon_row(HDC dc, int y, const IconLoad& load) {
  const int height = row_height(load);
  label(dc, 0, y, height, std::to_wstring(load.id) + L"  " + load.name);
  std::vector<OwnedIcon> icons;
  std::vector<SIZE> sizes;
  for (int dpi : {96, 144}) {
    // An icon that is not scaled is loaded only at its fixed size, so its row shows one image per
    // column.
    if (!load.scaled && dpi != 96) continue;
    const int cx = load.scaled ? scaled_size(load.width, dpi) : load.width;
    const int cy = load.scaled ? scaled_size(load.height, dpi) : load.height;
    icons.push_back(load_icon(load.id, cx, cy));
    sizes.push_back({cx, cy});
    // The first size that fails to load stops the row, leaving its label drawn and its icons
    // undrawn.
    if (!icons.back()) return false;
  }
  for (int column = 0; column < 4; ++column) {
    int x = kLabelWidth + column * kColumnWidth + kGap;
    for (std::size_t i = 0; i < icons.size(); ++i) {
      // Each icon is centred vertically in the row, and the sizes run left to right, separated by
      // kGap.
      DrawIconEx(dc, x, y + (height - sizes[i].cy) / 2, icons[i].get(), sizes[i].cx, sizes[i].cy, 0, nullptr, DI_NORMAL);
      x += sizes[i].cx + kGap;
    }
  }
  return true;
}

void draw_picture_row(HDC dc, int y, const Picture& picture) {
  // Picture rows take the height of the larger thumbnail so that both sizes fit.
  const int height = scaled_size(kThumbnail, 144) + kGap;
  label(dc, 0, y, height, picture.file);
  Gdiplus::Graphics graphics(dc);
  for (int column = 0; column < 4; ++column) {
    const int x = kLabelWidth + column * kColumnWidth + kGap;
    const auto* small = static_cast<const XPlatformImageWin*>(picture.at96.get());
    const auto* large = static_cast<const XPlatformImageWin*>(picture.at144.get());
    graphics.DrawImage(small->bitmap(), x, y + (height - small->height()) / 2, small->width(), small->height());
    graphics.DrawImage(large->bitmap(), x + small->width() + kGap, y + (height - large->height()) / 2, large->width(), large->height());
  }
}

// Wraps the DIB section in a GDI+ bitmap and saves it with the PNG encoder. It returns false if
// either the wrap or the save fails.
bool save_png(HBITMAP bitmap, const std::wstring& path) {
  // The platform's PNG encoder.
  static const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr));
  return image && image->Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

TEST(ContactSheet, ShowsEveryIconAndPictureOnBothThemes) {
  // GDI+ must be running before any Gdiplus object is made.
  ASSERT_TRUE(gdiplus_ready());
  std::vector<Picture> pictures{{L"cddisc.png", {}, {}}, {L"cddisc-corrupted.png", {}, {}}};
  for (Picture& picture : pictures) {
    SCOPED_TRACE(picture.file);
    const std::string bytes = read_file_bytes(dist_folder() + picture.file);
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // The full decode checks the stored 256 × 256 size. The thumbnails are decoded separately from
    // the same bytes.
    const auto stored = decode_cover(data, {});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->width(), 256);
    EXPECT_EQ(stored->height(), 256);
    picture.at96 = decode_cover_thumbnail(data, kThumbnail);
    picture.at144 = decode_cover_thumbnail(data, scaled_size(kThumbnail, 144));
    ASSERT_NE(picture.at96, nullptr);
    ASSERT_NE(picture.at144, nullptr);
  }

  int height = kHeaderHeight;
  // The height is summed with the same row heights the drawing loops add, so y ends exactly at the
  // sheet's bottom.
  for (const IconLoad& load : kIconLoads) height += row_height(load);
  height += static_cast<int>(pictures.size()) * (scaled_size(kThumbnail, 144) + kGap);
  const int width = kLabelWidth + 4 * kColumnWidth;

  OwnedDc dc(CreateCompatibleDC(nullptr));
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = width;
  // A negative height makes a top-down DIB, so y grows downward, matching the drawing coordinates.
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  OwnedGdi sheet(CreateDIBSection(dc.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_NE(sheet, nullptr);
  // The old bitmap and font are kept so they can be reselected before the sheet and font are
  // deleted.
  HGDIOBJ old_bitmap = SelectObject(dc.get(), sheet.get());
  // A height of -13 asks for a character height of 13 pixels.
  OwnedGdi font(CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma"));
  HGDIOBJ old_font = SelectObject(dc.get(), font.get());
  // A transparent background lets the labels show their column colour behind them.
  SetBkMode(dc.get(), TRANSPARENT);

  fill(dc.get(), {0, 0, kLabelWidth, height}, RGB(232, 232, 232));
  for (int column = 0; column < 4; ++column) {
    const int x = kLabelWidth + column * kColumnWidth;
    fill(dc.get(), {x, 0, x + kColumnWidth, height}, kBackgrounds[column]);
    SetTextColor(dc.get(), column < 2 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    label(dc.get(), x, 0, kHeaderHeight, std::wstring(kBackgroundNames[column]) + L": 96 | 144 DPI");
  }
  SetTextColor(dc.get(), RGB(0, 0, 0));
  int y = kHeaderHeight;
  for (const IconLoad& load : kIconLoads) {
    // EXPECT rather than ASSERT, so the remaining rows are still drawn after a failure.
    EXPECT_TRUE(draw_icon_row(dc.get(), y, load)) << "group " << load.id;
    y += row_height(load);
  }
  for (const Picture& picture : pictures) {
    draw_picture_row(dc.get(), y, picture);
    y += scaled_size(kThumbnail, 144) + kGap;
  }
  SelectObject(dc.get(), old_font);
  SelectObject(dc.get(), old_bitmap);

  // The screenshots folder sits one level above the dist folder. CreateDirectoryW's result is
  // ignored because the folder may already exist.
  const std::wstring folder = dist_folder() + L"..\\screenshots\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  EXPECT_TRUE(save_png(static_cast<HBITMAP>(sheet.get()), folder + L"resources-contact-sheet.png"));
}

}  // namespace
