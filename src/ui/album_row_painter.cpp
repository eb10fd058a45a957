/*
 * Draws the album list's three kinds of row (the category header, an album and a corrupted file)
 * onto a device context at the row's origin. The constructor builds the fonts, theme brushes, pen
 * and icons once; loadDefaultPictures has to run before the default cover and the corrupted
 * picture can appear. Each draw method recomputes its row's layout from the metrics and measured
 * text widths, then looks up the row's items by identifier, so only the buttons a row carries are
 * drawn, in their normal, hovered or pressed look.
 */
#include "ui/album_row_painter.h"

#include <algorithm>
#include <span>

#include "base/file_view.h"
#include "covers/cover_decoder.h"
#include "covers/cover_fit.h"
#include "covers/xplatform_image_win.h"
#include "resources/resource_ids.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/album_list_items.h"
#include "ui/corrupted_file_rules.h"

namespace {
// The look of a button for an item's draw state: 0 normal, 1 hovered, 2
// pressed.
int look(int state) {
  // Pressed is tested first; every other state, including an unknown one, gets the normal look.
  if (state == scroll_list::kItemDrawDown) return 2;
  if (state == scroll_list::kItemDrawHover) return 1;
  return 0;
}

// Null when the row lacks the item, so a row built from corrupted_file_items(true), which has no
// items, draws none of the buttons below.
const ListItem* find_item(const ListRow& row, const wchar_t* id) {
  for (const ListItem& item : row.items)
    if (item.id == id) return &item;
  return nullptr;
}

// Turns a row-relative box into window coordinates: origin (0, 100) and box {16, 0, 80, 80} give
// the RECT {16, 100, 96, 180}.
RECT at(POINT origin, const ItemBox& b) {
  return {origin.x + b.left, origin.y + b.top, origin.x + b.left + b.width, origin.y + b.top + b.height};
}

// Null when the file cannot be mapped or is empty; otherwise the decoded thumbnail fitted to
// `edge`.
std::shared_ptr<const XPlatformImage> decode_picture(const std::wstring& path, int edge) {
  XFileView view(path);
  if (!view.map() || view.length() == 0) return nullptr;
  return decode_cover_thumbnail(std::span<const std::uint8_t>(view.data(), static_cast<std::size_t>(view.length())),
                                edge);
}

// One line, cut with "..." at the cell's end, with "&" shown literally.
constexpr UINT kCellFlags = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
}  // namespace

// measure_ is a memory DC used only to measure text widths. The icons are loaded at their 96-DPI
// sizes; draw_icon is given the scaled boxes to draw them in.
AlbumRowPainter::AlbumRowPainter(const AlbumListMetrics& metrics)
    : m_(metrics),
      bold_(tahoma(album_list_font::kRowText, FW_BOLD)),
      regular_(tahoma(album_list_font::kRowText)),
      header_(tahoma(album_list_font::kHeader)),
      button_(tahoma(album_list_font::kButton)),
      text_(theme_colorref(ThemeColor::Text)),
      deleted_text_(theme_colorref(ThemeColor::DeletedText)),
      measure_(CreateCompatibleDC(nullptr)) {
  // Only the "show" pictures have dark-theme variants.
  const bool dark = toolkit_dark();
  show_[0] = load_icon(dark ? IDI_SHOW_DARK : IDI_SHOW, 20, 20);
  show_[1] = load_icon(dark ? IDI_SHOW_DARK_PRESSED : IDI_SHOW_PRESSED, 20, 20);
  details_[0] = load_icon(IDI_DETAILS, 10, 19);
  details_[1] = load_icon(IDI_DETAILS_PRESSED, 10, 19);
  details_[2] = load_icon(IDI_DETAILS_HOVERED, 10, 19);
  delete_[0] = load_icon(IDI_DELETE_BUTTON, 62, 20);
  delete_[1] = load_icon(IDI_DELETE_BUTTON_PRESSED, 62, 20);
  markers_[0] = load_icon(IDI_MARK_ACCURATE, 20, 20);
  markers_[1] = load_icon(IDI_MARK_ERRORS, 20, 20);
  markers_[2] = load_icon(IDI_MARK_UNVERIFIABLE, 20, 20);
  // Indexed by look(): normal, hovered, pressed.
  fill_[0].reset(CreateSolidBrush(theme_colorref(ThemeColor::ButtonFill)));
  fill_[1].reset(CreateSolidBrush(theme_colorref(ThemeColor::ButtonFillHover)));
  fill_[2].reset(CreateSolidBrush(theme_colorref(ThemeColor::ButtonFillPressed)));
  border_.reset(CreatePen(PS_SOLID, 1, theme_colorref(ThemeColor::ButtonBorder)));
}

// `folder` is joined to the file names directly, so it must end in a separator. Without GDI+
// nothing is loaded, and drawCover then skips the default pictures.
void AlbumRowPainter::loadDefaultPictures(const std::wstring& folder) {
  if (!gdiplus_ready()) return;
  default_cover_ = decode_picture(folder + L"cddisc.png", m_.cover_edge());
  corrupted_picture_ = decode_picture(folder + L"cddisc-corrupted.png", m_.cover_edge());
}

int AlbumRowPainter::textWidth(const std::wstring& text, HFONT font) const {
  return text_size(measure_.get(), text, font).cx;
}
// A negative write-tags width tells header_layout that this category has no such button.
HeaderLayout AlbumRowPainter::headerLayout(int category) const {
  return header_layout(m_, textWidth(report_caption(category), button_),
                       shows_write_tags_to_all(category) ? textWidth(kWriteTagsCaption, button_) : -1);
}

// One width per result group, drawn with markers; with no groups, a single track-count width and
// no markers. An empty message counts as 0, so it never pushes the buttons right.
AlbumRowLayout AlbumRowPainter::albumLayout(const AlbumRowTexts& texts, int row_width) const {
  std::vector<int> widths;
  for (const ResultGroupText& g : texts.groups) widths.push_back(textWidth(g.text, regular_));
  if (texts.groups.empty()) widths.push_back(textWidth(texts.track_count, regular_));
  return album_row_layout(m_, widths, !texts.groups.empty(),
                          texts.message.empty() ? 0 : textWidth(texts.message, regular_), row_width);
}

void AlbumRowPainter::drawText(HDC dc, const std::wstring& text, RECT cell, HFONT font, COLORREF color,
                               UINT flags) const {
  // An empty text draws nothing, so rows without a message or title simply leave the space blank.
  if (text.empty()) return;
  draw_text(dc, text, cell, font, color, flags);
}

// Draws nothing for a null image, an image of another platform type or one without a bitmap.
void AlbumRowPainter::drawCover(HDC dc, const RECT& square, const XPlatformImage* cover) const {
  const auto* picture = dynamic_cast<const XPlatformImageWin*>(cover);
  if (!picture || !picture->bitmap()) return;
  const int edge = square.right - square.left;
  PictureSize size{picture->width(), picture->height()};
  // Covers come at the cover size already; anything larger is fitted.
  if (size.width > edge || size.height > edge) size = exact_fit(size, {edge, edge});
  Gdiplus::Graphics graphics(dc);
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // A smaller picture is centred at its own size: edge 80 and a 60 x 40 picture give offsets 10
  // and 20.
  graphics.DrawImage(picture->bitmap(), static_cast<INT>(square.left + (edge - size.width) / 2),
                     static_cast<INT>(square.top + (edge - size.height) / 2), static_cast<INT>(size.width),
                     static_cast<INT>(size.height));
}

// The brush follows the state's look; the caption is centred on one line in the button font.
void AlbumRowPainter::drawTextButton(HDC dc, const RECT& box, const wchar_t* caption, int state) const {
  XSelectObject brush(dc, fill_[look(state)].get());
  XSelectObject pen(dc, border_.get());
  // Corner radius 10 pixels at 96 DPI: the ellipse is twice that.
  const int corner = m_.px(20);
  RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner);
  drawText(dc, caption, box, button_, text_, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void AlbumRowPainter::drawHeader(HDC dc, POINT origin, const ListRow& row, const std::wstring& title,
                                 int category) const {
  const std::wstring caption = report_caption(category);
  const HeaderLayout h = headerLayout(category);
  drawText(dc, title, at(origin, h.title), header_, text_, kCellFlags | DT_VCENTER);
  if (const ListItem* info = find_item(row, album_item::kInfo)) {
    const RECT picture = at(origin, h.info_picture);
    const int state = info->draw_state();
    // The details pictures are ordered normal, pressed, hovered, so this mapping differs from
    // look().
    const int which = state == scroll_list::kItemDrawDown ? 1 : state == scroll_list::kItemDrawHover ? 2 : 0;
    draw_icon(dc, details_[which].get(), picture.left, picture.top, picture.right - picture.left,
              picture.bottom - picture.top);
    drawText(dc, caption, at(origin, h.caption), button_, text_, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
  }
  if (const ListItem* write = find_item(row, album_item::kWriteTags))
    drawTextButton(dc, at(origin, write->box), kWriteTagsCaption, write->draw_state());
}

// The layout takes row.width, so in a narrow row the results and buttons are drawn shifted left,
// and the cells shrink with them.
void AlbumRowPainter::drawAlbum(HDC dc, POINT origin, const ListRow& row, const AlbumRecord& album,
                                const AlbumRowTexts& texts) const {
  const AlbumRowLayout a = albumLayout(texts, row.width);

  // Without a decoded cover of its own, the album shows the default cover.
  drawCover(dc, at(origin, a.cover), album.cover ? album.cover.get() : default_cover_.get());
  const int x = origin.x + a.text_x, y1 = origin.y + a.line1_y, y2 = origin.y + a.line2_y;
  drawText(dc, texts.artist, {x, y1, x + a.cell_width, y1 + a.line_height}, bold_, text_, kCellFlags);
  drawText(dc, texts.title, {x, y2, x + a.cell_width, y2 + a.line_height}, regular_, text_, kCellFlags);
  const int rx = origin.x + a.results_x;
  drawText(dc, texts.message, {rx, y1, rx + a.cell_width, y1 + a.line_height}, regular_, text_, kCellFlags);
  for (std::size_t i = 0; i < a.groups.size(); ++i) {
    const AlbumRowLayout::Group& g = a.groups[i];
    if (i < texts.groups.size()) {
      const RECT marker = at(origin, g.marker);
      draw_icon(dc, markers_[static_cast<int>(texts.groups[i].marker)].get(), marker.left, marker.top,
                marker.right - marker.left, marker.bottom - marker.top);
      drawText(dc, texts.groups[i].text, at(origin, g.text), regular_, text_, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    } else {
      drawText(dc, texts.track_count, at(origin, g.text), regular_, text_, DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  if (const ListItem* show = find_item(row, album_item::kShow)) {
    const RECT box = at(origin, show->box);
    // Only two pictures exist, so hovering looks the same as the normal state.
    draw_icon(dc, show_[look(show->draw_state()) == 2 ? 1 : 0].get(), box.left, box.top, box.right - box.left,
              box.bottom - box.top);
  }
  if (const ListItem* ignore = find_item(row, album_item::kIgnore))
    drawTextButton(dc, at(origin, ignore->box), texts.exclusion.c_str(), ignore->draw_state());
  if (const ListItem* more = find_item(row, album_item::kMore))
    drawTextButton(dc, at(origin, more->box), kMoreCaption, more->draw_state());
}

// The layout does not depend on the row's width, unlike album rows.
void AlbumRowPainter::drawCorruptedFile(HDC dc, POINT origin, const ListRow& row, const std::wstring& path,
                                        bool deleted) const {
  const CorruptedRowLayout c = corrupted_row_layout(m_);
  drawCover(dc, at(origin, c.picture), corrupted_picture_.get());
  const int x = origin.x + c.text_x, y1 = origin.y + c.line1_y, y2 = origin.y + c.line2_y;
  // Line 1 stands on the buttons' band: its texts are centred on them.
  const int band = c.remove.height;
  // The caption is cut before the first button so it never runs under them.
  drawText(dc, kCorruptedFileText, {x, y1, origin.x + c.buttons_x, y1 + band}, regular_, text_,
           kCellFlags | DT_VCENTER);
  // A deleted file gets "[Deleted]" in the deleted-text colour where its buttons stood.
  if (deleted) {
    const int bx = origin.x + c.buttons_x;
    drawText(dc, kDeletedRowText, {bx, y1, bx + c.cell_width, y1 + band}, regular_, deleted_text_,
             kCellFlags | DT_VCENTER);
  }
  // A file path is cut in its middle, so that its name stays in sight.
  drawText(dc, path, {x, y2, x + c.cell_width, y2 + c.line_height}, regular_, text_,
           DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_NOPREFIX);
  // The caption is drawn over the button picture, centred in the same box.
  if (const ListItem* remove = find_item(row, album_item::kDelete)) {
    const RECT box = at(origin, remove->box);
    draw_icon(dc, delete_[look(remove->draw_state()) == 2 ? 1 : 0].get(), box.left, box.top, box.right - box.left,
              box.bottom - box.top);
    drawText(dc, kDeleteCaption, box, button_, text_, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (const ListItem* show = find_item(row, album_item::kShow)) {
    const RECT box = at(origin, show->box);
    draw_icon(dc, show_[look(show->draw_state()) == 2 ? 1 : 0].get(), box.left, box.top, box.right - box.left,
              box.bottom - box.top);
  }
  // The same three-picture order as the header's info button.
  if (const ListItem* details = find_item(row, album_item::kDetails)) {
    const RECT box = at(origin, details->box);
    const int state = details->draw_state();
    const int which = state == scroll_list::kItemDrawDown ? 1 : state == scroll_list::kItemDrawHover ? 2 : 0;
    draw_icon(dc, details_[which].get(), box.left, box.top, box.right - box.left, box.bottom - box.top);
  }
}
