/*
 * Builds each row kind's clickable items in layout order; each carries its album_item identifier,
 * an empty box and a zero third field.
 */
#include "ui/album_list_items.h"

namespace {
ListItem item(const wchar_t* id) { return ListItem{id, {}, 0}; }
}  // namespace

std::vector<ListItem> header_items(bool write_tags) {
  std::vector<ListItem> items{item(album_item::kInfo)};
  // Only a header asked for it gets the write-tags button.
  if (write_tags) items.push_back(item(album_item::kWriteTags));
  return items;
}

std::vector<ListItem> album_items() {
  return {item(album_item::kShow), item(album_item::kIgnore), item(album_item::kMore)};
}

std::vector<ListItem> corrupted_file_items(bool deleted) {
  if (deleted) return {};
  return {item(album_item::kDelete), item(album_item::kShow), item(album_item::kDetails)};
}
