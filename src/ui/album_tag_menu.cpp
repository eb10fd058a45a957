/*
 * Shows the result-tags popup at the cursor or a given point and turns the chosen command into a
 * TagMenuChoice.
 */
#include "ui/album_tag_menu.h"

#include "resources/resource_ids.h"

TagMenuChoice AlbumTagMenu::show(XWindow& owner) {
  POINT at{};
  GetCursorPos(&at);
  return showAt(owner, at.x, at.y);
}

TagMenuChoice AlbumTagMenu::showAt(XWindow& owner, int x, int y) {
  // A failed load is tried again on the next show; dismissal or any other id gives kNothing.
  if (!loaded_) loaded_ = menu_.load(IDM_RESULT_TAGS);
  if (!loaded_) return TagMenuChoice::kNothing;
  switch (menu_.show(owner, x, y)) {
    case IDM_WRITE_TAGS: return TagMenuChoice::kWrite;
    case IDM_CLEAR_TAGS: return TagMenuChoice::kClear;
    default: return TagMenuChoice::kNothing;
  }
}
