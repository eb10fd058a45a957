/*
 * Paints a sample list of album rows from fixed artist, title and result strings, sized from the
 * screen DPI and Tahoma dialog units. The constructor builds fonts, six generated cover bitmaps,
 * round marker and show icons, and theme brushes once. fill creates rows holding three items:
 * show, ignore and more. layoutRow places those items to the right of the text and result groups,
 * advancing x in the same steps drawRow uses, so the item boxes land after what is painted.
 * drawRow can record what it drew, and the click handlers store rows and items clicked.
 */
#include "toolkit/sample_album_list.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "toolkit/screen_dpi.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"

namespace {
// Rows pick an artist and a title by index modulo the array size, so the nine entries repeat every
// nine rows.
const wchar_t* const kArtists[] = {L"Amber Fields",       L"The Quiet Harbour",   L"Nils Okafor & Friends",
                                   L"Lumen Street Band",  L"Cora Vell",           L"Ostrava Strings Quartet",
                                   L"Mira Tanaka",        L"Brass Lantern",       L"Joelle Durand"};
const wchar_t* const kTitles[] = {L"Northern Lights (Deluxe Edition)", L"Songs for a Long Drive", L"Live at the Old Mill",
                                  L"Paper Boats",  L"Complete Sonatas, Vol. 2", L"Harbour Nights",
                                  L"Second Wind",  L"Echoes & Embers",          L"A Year of Sundays"};
// layoutRow and drawRow both index the summaries and second groups by index % 3, so measured and
// painted widths agree.
const wchar_t* const kSummaries[] = {L"12 Tracks Accurate", L"10 Tracks Accurate", L"1 Track Accurate"};
// Every third row has a second result group, the others one.
const wchar_t* const kSecond[] = {L"", L"Tracks 3, 4 Have Errors", L""};

// The dialog font of the main window, 8 points: 11 pixels at 96 DPI.
constexpr int kDialogFontPx = 11;

// A 32-bit top-down DIB section and its pixels.
XBitmap dib(int width, int height, std::uint32_t** pixels) {
  BITMAPINFO info{};
  // The negative height makes the rows top-down, so pixel (x, y) sits at y × width + x.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  XBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  *pixels = static_cast<std::uint32_t*>(bits);
  return bitmap;
}

// A square cover picture: a diagonal blend with rings, different per seed.
XBitmap make_cover(int edge, int seed) {
  std::uint32_t* px = nullptr;
  XBitmap bitmap = dib(edge, edge, &px);
  // The pixel pointer stays null when the section could not be created, so nothing is written.
  if (!px) return bitmap;
  // Per-seed base colours stay within 40..219, 60..219 and 90..239; seed 0 gives 40, 60, 90.
  const int r0 = 40 + seed * 23 % 180, g0 = 60 + seed * 47 % 160, b0 = 90 + seed * 71 % 150;
  for (int y = 0; y < edge; ++y)
    for (int x = 0; x < edge; ++x) {
      const double d = std::hypot(x - edge * 0.6, y - edge * 0.4) / edge;
      const double ring = 0.75 + 0.25 * std::cos(d * 40.0);
      const double t = static_cast<double>(x + y) / (2.0 * edge);
      // Brightness is the ring factor (0.5..1.0) times 0.6 plus the diagonal t (0..1), clamped to
      // 255.
      const auto c = [&](int base) { return static_cast<std::uint32_t>(std::clamp(base * ring * (0.6 + t), 0.0, 255.0)); };
      // Alpha is fully opaque because drawRow blends the covers with per-pixel alpha.
      px[y * edge + x] = 0xFF000000u | (c(r0) << 16) | (c(g0) << 8) | c(b0);
    }
  return bitmap;
}

// A round picture with soft edges (premultiplied alpha), as an icon.
XIcon make_disc_icon(int size, COLORREF fill, COLORREF ring) {
  std::uint32_t* px = nullptr;
  XBitmap colour = dib(size, size, &px);
  if (!px) return XIcon();
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
      // Coverage falls off over one pixel: a pixel centre at distance r − 0.5 gets alpha 0.5.
      // Beyond 0.7 r the ring colour is used.
      const double alpha = std::clamp(r - d, 0.0, 1.0);
      const COLORREF c = d > r * 0.7 ? ring : fill;
      const auto a = static_cast<std::uint32_t>(alpha * 255);
      const auto pm = [&](int v) { return static_cast<std::uint32_t>(v * alpha); };
      // Each channel is premultiplied by alpha before packing as ARGB.
      px[y * size + x] = (a << 24) | (pm(GetRValue(c)) << 16) | (pm(GetGValue(c)) << 8) | pm(GetBValue(c));
    }
  // ICONINFO needs a monochrome mask; the shape comes from the colour bitmap's alpha.
  XBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  return XIcon(CreateIconIndirect(&info));
}
}  // namespace

SampleAlbumList::SampleAlbumList() : dpi_(screen_dpi()) {
  const DialogBaseUnits base = font_base_units(tahoma(kDialogFontPx));
  // Base units are kept only when measuring succeeded (x > 0); otherwise the members keep their
  // initial values.
  if (base.x > 0) base_x_ = base.x, base_y_ = base.y;
  bold_ = tahoma(17, FW_BOLD);
  regular_ = tahoma(17);
  caption_ = tahoma(15);
  measure_.reset(CreateCompatibleDC(nullptr));
  cover_dc_.reset(CreateCompatibleDC(nullptr));
  // With base units 6 × 13, the row is 78 pixels, and the cover is 4 smaller at 96 DPI: 74.
  cover_edge_ = standardRowHeight() - dpi_ / 24;
  for (int seed = 0; seed < 6; ++seed) covers_.push_back(make_cover(cover_edge_, seed));
  const int icon = scale(20);
  // drawRow picks markers by index: 0 for a first group, 1 for the second group on rows where
  // index % 3 is 1, otherwise 2.
  markers_[0] = make_disc_icon(icon, RGB(60, 170, 90), RGB(30, 120, 60));
  markers_[1] = make_disc_icon(icon, RGB(220, 70, 60), RGB(160, 40, 30));
  markers_[2] = make_disc_icon(icon, RGB(200, 200, 200), RGB(130, 130, 130));
  // show_ is indexed by draw state: 0 normal, 1 hover, 2 pressed.
  show_[0] = make_disc_icon(icon, RGB(90, 140, 220), RGB(60, 100, 180));
  show_[1] = make_disc_icon(icon, RGB(130, 175, 245), RGB(60, 100, 180));
  show_[2] = make_disc_icon(icon, RGB(50, 90, 160), RGB(30, 60, 120));
  // These brushes and the pen are made once, so they keep the theme in effect at construction.
  const bool dark = toolkit_dark();
  pressed_row_.reset(CreateSolidBrush(dark ? RGB(44, 58, 70) : RGB(225, 236, 247)));
  fill_[0].reset(CreateSolidBrush(theme_colorref(ThemeColor::ButtonFill)));
  fill_[1].reset(CreateSolidBrush(theme_colorref(ThemeColor::ButtonFillHover)));
  fill_[2].reset(CreateSolidBrush(theme_colorref(ThemeColor::ButtonFillPressed)));
  border_.reset(CreatePen(PS_SOLID, 1, theme_colorref(ThemeColor::ButtonBorder)));
}

// Measures a fresh Tahoma font on each call instead of using base_x_; 52 horizontal units become
// 78 pixels with base width 6.
int SampleAlbumList::standardRowHeight() { return dlu_to_px_x(52, font_base_units(tahoma(kDialogFontPx))); }

int SampleAlbumList::dlu(int units) const { return dlu_to_px_x(units, {base_x_, base_y_}); }

void SampleAlbumList::fill(int count) {
  Lock lock = lockRows();
  removeRows();
  for (int i = 0; i < count; ++i) {
    ListRow& r = addRow();
    // Items are added in the order show, ignore, more; layoutRow and drawRow address them as 0, 1
    // and 2.
    r.data = i;
    for (const wchar_t* id : {L"show", L"ignore", L"more"}) r.items.push_back({id, {}, 0});
  }
  redrawAll();
}

void SampleAlbumList::layoutRow(int index, ListRow& row) {
  XSelectObject font(measure_.get(), caption_);
  // Items start where drawRow's result groups start, measured from the row's left: height +
  // dlu(22) + dlu(256). Boxes are relative to the row's top-left, and drawRow adds left and top.
  int x = row.height + dlu(22) + dlu(256);
  for (const wchar_t* text : {kSummaries[index % 3], kSecond[index % 3]}) {
    if (!*text) continue;
    SIZE size{};
    GetTextExtentPoint32W(measure_.get(), text, static_cast<int>(wcslen(text)), &size);
    // Each group advances by marker room, text width and a gap, the same step drawRow takes.
    x += dlu(20) + size.cx + dlu(20);
  }
  // On the line of the result markers.
  const int y = dlu_to_px_y(12, {base_x_, base_y_});
  const int s20 = scale(20);
  row.items[0].box = {x, y, s20, s20};
  x += s20 + dlu(5);
  // The ignore button is 60 scaled pixels wide; the icons are 20 square, with dlu(5) between
  // items.
  row.items[1].box = {x, y, scale(60), s20};
  x += scale(60) + dlu(5);
  row.items[2].box = {x, y, s20, s20};
}

void SampleAlbumList::drawTextButton(HDC dc, const RECT& box, const wchar_t* caption, int state) const {
  // Pressed maps to 2, hover to 1 and anything else to 0, indexing fill_.
  const int look = state == scroll_list::kItemDrawDown ? 2 : state == scroll_list::kItemDrawHover ? 1 : 0;
  XSelectObject brush(dc, fill_[look].get());
  XSelectObject pen(dc, border_.get());
  const int corner = scale(10);
  RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner);
  XSelectObject font(dc, caption_);
  RECT text = box;
  // Text colour and transparent mode come from drawRow, which sets them before calling.
  DrawTextW(dc, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void SampleAlbumList::drawRow(const RowPaint& p) {
  const ListRow& row = p.row;
  if (record) {
    Drawn d{p.index, row.state, {}};
    for (const auto& item : row.items) d.item_states.push_back(item.draw_state());
    // Each paint appends index, row state and item draw states to drawn; nothing here clears it.
    drawn.push_back(std::move(d));
  }
  HDC dc = p.dc;
  const int left = p.rect.left, top = p.rect.top, height = p.rect.bottom - p.rect.top;
  // Only a pressed row gets a background fill; other states leave the background untouched.
  if (row.state == scroll_list::kRowPressed) FillRect(dc, &p.rect, pressed_row_.get());

  {
    XSelectObject cover(cover_dc_.get(), covers_[static_cast<std::size_t>(p.index) % covers_.size()].get());
    // With constant alpha 255, only the cover's own per-pixel alpha applies.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, left + dlu(16), top, cover_edge_, cover_edge_, cover_dc_.get(), 0, 0, cover_edge_, cover_edge_,
               blend);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, theme_colorref(ThemeColor::Text));
  const int text_x = left + height + dlu(22);
  // Vertical units convert as units × base y / 8; with base 13, lines fall at 16 and 36 pixels.
  const int line1 = top + dlu_to_px_y(10, {base_x_, base_y_}), line2 = top + dlu_to_px_y(22, {base_x_, base_y_});
  // Text cells are 250 units wide and ellipsised, which leaves 6 units before the result column at
  // dlu(256).
  const int cell = dlu(250);
  {
    XSelectObject font(dc, bold_);
    RECT r{text_x, line1, text_x + cell, line1 + scale(20)};
    DrawTextW(dc, kArtists[p.index % std::size(kArtists)], -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  XSelectObject font(dc, regular_);
  RECT title{text_x, line2, text_x + cell, line2 + scale(20)};
  DrawTextW(dc, kTitles[p.index % std::size(kTitles)], -1, &title, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);

  int x = text_x + dlu(256);
  const int s20 = scale(20);
  const int marker_y = top + dlu_to_px_y(12, {base_x_, base_y_});
  XSelectObject caption(dc, caption_);
  const wchar_t* texts[] = {kSummaries[p.index % 3], kSecond[p.index % 3]};
  for (int g = 0; g < 2; ++g) {
    if (!*texts[g]) continue;
    const int marker = g == 0 ? 0 : (p.index % 3 == 1 ? 1 : 2);
    DrawIconEx(dc, x, marker_y, markers_[marker].get(), s20, s20, 0, nullptr, DI_NORMAL);
    SIZE size{};
    GetTextExtentPoint32W(dc, texts[g], static_cast<int>(wcslen(texts[g])), &size);
    // Text is centred vertically on the 20-pixel marker: (s20 − cy) / 2.
    TextOutW(dc, x + dlu(20), marker_y + (s20 - size.cy) / 2, texts[g], static_cast<int>(wcslen(texts[g])));
    x += dlu(20) + size.cx + dlu(20);
  }
  const auto box = [&](const ListItem& item) {
    return RECT{left + item.box.left, top + item.box.top, left + item.box.left + item.box.width,
                top + item.box.top + item.box.height};
  };
  const int show_state = row.items[0].draw_state();
  const int show_look = show_state == scroll_list::kItemDrawDown ? 2 : show_state == scroll_list::kItemDrawHover ? 1 : 0;
  const RECT show = box(row.items[0]);
  DrawIconEx(dc, show.left, show.top, show_[show_look].get(), s20, s20, 0, nullptr, DI_NORMAL);
  // Rows where index % 4 is 3 show "restore", others "exclude".
  drawTextButton(dc, box(row.items[1]), p.index % 4 == 3 ? L"restore" : L"exclude", row.items[1].draw_state());
  drawTextButton(dc, box(row.items[2]), L"...", row.items[2].draw_state());
}

void SampleAlbumList::onRowClicked(int row) {
  rows_clicked.push_back(row);
  // GetTickCount is a 32-bit millisecond count, and it wraps.
  last_row_click_tick = GetTickCount();
}

void SampleAlbumList::onItemClicked(int row, int item) { items_clicked.push_back({row, item}); }
