// The rows of a touch-scrolling list and the clickable items in them. The
// list keeps the press and hover flags; the owner sets the rest and draws.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace scroll_list {
// Row draw states handed to the owner's drawing.
inline constexpr int kRowPressed = 4;
inline constexpr int kRowNormal = 8;

// Item draw states, in the order they win: down, hovered, active, normal.
inline constexpr int kItemDrawDown = 4;
inline constexpr int kItemDrawNormal = 16;
inline constexpr int kItemDrawActive = 32;
inline constexpr int kItemDrawHover = 64;

// Item flags.
inline constexpr unsigned kItemDown = 1;    // drawn pressed
inline constexpr unsigned kItemHover = 2;   // the pointer is over it
inline constexpr unsigned kItemActive = 4;  // set by the owner (a toggled button)
inline constexpr unsigned kItemArmed = 8;   // the current press started on it
}  // namespace scroll_list

// A rectangle in row coordinates; both edges count as inside.
struct ItemBox {
  int left = 0, top = 0, width = 0, height = 0;
  bool contains(int x, int y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

struct ListItem {
  std::wstring id;  // the owner's name for the item ("show", "more"...), used to dispatch clicks
  ItemBox box;
  unsigned flags = 0;

  bool has(unsigned flag) const { return (flags & flag) != 0; }
  void set(unsigned flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
  int draw_state() const {
    if (has(scroll_list::kItemDown)) return scroll_list::kItemDrawDown;
    if (has(scroll_list::kItemHover)) return scroll_list::kItemDrawHover;
    if (has(scroll_list::kItemActive)) return scroll_list::kItemDrawActive;
    return scroll_list::kItemDrawNormal;
  }
};

struct ListRow {
  std::int64_t data = 0;  // the owner's value for the row (an album index, -1 for a header...)
  int state = scroll_list::kRowNormal;
  std::vector<ListItem> items;
  // Set when the cell size changed since the owner last placed the items;
  // width and height are the cell size to lay out for.
  bool needs_layout = true;
  int width = 0, height = 0;
};
