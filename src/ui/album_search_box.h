// The search box above the album list (edit control 1001 of the main
// window): its placeholder " search albums" in grey italics while it is
// empty for the user, the time of the last key typed, and its colours.
// The window that subclasses the box hands it the box's key presses.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "toolkit/gdi_objects.h"

class AlbumSearchBox {
 public:
  void attach(HWND edit);
  HWND hwnd() const { return edit_; }

  std::wstring text() const;
  // The box counts as empty while it shows exactly the placeholder.
  bool showsPlaceholder() const;
  // Nothing at all in the box (not even the placeholder).
  bool blank() const;
  // The placeholder text in the placeholder font.
  void putPlaceholder();

  // A key that is not a navigation key, pressed in the box at `now` (tick
  // count in ms): the placeholder goes before the key takes effect, and
  // the time is kept for the search after the typing pause.
  void typed(std::uint64_t now);
  std::uint64_t lastKeyAt() const { return last_key_at_; }
  void forgetLastKey() { last_key_at_ = 0; }

  // The answer to WM_CTLCOLOREDIT for the box: the theme's field colour,
  // with the grey placeholder colour on a transparent background while the
  // placeholder shows.
  HBRUSH colors(HDC dc);

 private:
  HWND edit_ = nullptr;
  std::uint64_t last_key_at_ = 0;
  XBrush brush_;
};
