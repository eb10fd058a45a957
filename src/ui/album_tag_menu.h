// The result-tags menu of an album row's "..." button (menu 202): "Write
// Tallydisc Tags" or "Clear Tallydisc Tags", drawn by the toolkit in the
// theme's colours and shown at the cursor. The menu is loaded once, by the
// first show.
#pragma once
#include "toolkit/popup_menu.h"
#include "toolkit/xwindow.h"

enum class TagMenuChoice { kNothing, kWrite, kClear };

class AlbumTagMenu {
 public:
  // Shows the menu at the cursor, owned by `owner`, until the user chooses
  // or dismisses it.
  TagMenuChoice show(XWindow& owner);
  // The same at screen point (x, y).
  TagMenuChoice showAt(XWindow& owner, int x, int y);

 private:
  XPopupMenu menu_;
  bool loaded_ = false;
};
