// How the search box above the album list treats the keyboard and time.
#pragma once
#include <cstdint>

// The list is searched again this long after the last key typed.
inline constexpr std::uint64_t kTypingPauseMs = 250;

// Page Up, Page Down, End, Home, Up and Down (virtual-key codes) pressed in
// the search box scroll the album list and never reach the box. Left and
// Right stay with the box: they move in the text.
bool scrolls_album_list(unsigned virtual_key);

// Whether the pause after the last key (0: none since the last search) is
// over at `now`; tick counts in milliseconds.
bool typing_pause_over(std::uint64_t last_key_at, std::uint64_t now);
