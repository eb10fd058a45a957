// Draws the rows of the album list: the header, album rows and
// corrupted-file rows, with their covers, texts, markers and buttons. It
// holds what drawing needs, built once for the screen's DPI and the theme:
// fonts, the button pictures and brushes, and the two default pictures
// (decoded once per run at the cover size).
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "covers/xplatform_image.h"
#include "library/album_records.h"
#include "toolkit/gdi_objects.h"
#include "toolkit/touch_scroll_rows.h"
#include "ui/album_list_layout.h"
#include "ui/album_row_texts.h"

class AlbumRowPainter {
 public:
  explicit AlbumRowPainter(const AlbumListMetrics& metrics);
  AlbumRowPainter(const AlbumRowPainter&) = delete;
  AlbumRowPainter& operator=(const AlbumRowPainter&) = delete;

  // "cddisc.png" (an album without a cover) and "cddisc-corrupted.png" (a
  // corrupted-file row) from `folder` at the cover size; a picture that is
  // missing or unreadable is left out.
  void loadDefaultPictures(const std::wstring& folder);

  const AlbumListMetrics& metrics() const { return m_; }
  // Where things go, for the texts as these fonts measure them, in a row
  // `row_width` pixels wide.
  HeaderLayout headerLayout(int category) const;
  AlbumRowLayout albumLayout(const AlbumRowTexts& texts, int row_width) const;

  // Each draws into `dc` with the row's top-left corner at `origin`; the
  // items' boxes come from the row (laid out before).
  void drawHeader(HDC dc, POINT origin, const ListRow& row, const std::wstring& title, int category) const;
  void drawAlbum(HDC dc, POINT origin, const ListRow& row, const AlbumRecord& album,
                 const AlbumRowTexts& texts) const;
  void drawCorruptedFile(HDC dc, POINT origin, const ListRow& row, const std::wstring& path, bool deleted) const;

 private:
  void drawCover(HDC dc, const RECT& square, const XPlatformImage* cover) const;
  void drawTextButton(HDC dc, const RECT& box, const wchar_t* caption, int state) const;
  void drawText(HDC dc, const std::wstring& text, RECT cell, HFONT font, COLORREF color, UINT flags) const;
  int textWidth(const std::wstring& text, HFONT font) const;

  AlbumListMetrics m_;
  HFONT bold_, regular_, header_, button_;  // the toolkit's shared fonts
  COLORREF text_, deleted_text_;
  XMemoryDC measure_;
  XIcon show_[2];     // normal and hovered, pressed
  XIcon details_[3];  // normal, pressed, hovered
  XIcon delete_[2];   // normal and hovered, pressed
  XIcon markers_[3];  // accurate, errors, unverifiable
  XBrush fill_[3];    // text buttons: normal, hovered, pressed
  XPen border_;
  std::shared_ptr<const XPlatformImage> default_cover_, corrupted_picture_;
};
