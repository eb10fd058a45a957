/*
 * Keyboard and timing rules of the search box: which keys scroll the album list, and when typing
 * has paused.
 */
#include "ui/search_box_rules.h"

namespace {
// The platform's virtual-key codes.
constexpr unsigned kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24, kUp = 0x26, kDown = 0x28;
}  // namespace

bool scrolls_album_list(unsigned virtual_key) {
  switch (virtual_key) {
    case kPageUp:
    case kPageDown:
    case kEnd:
    case kHome:
    case kUp:
    case kDown: return true;
    default: return false;
  }
}

bool typing_pause_over(std::uint64_t last_key_at, std::uint64_t now) {
  // Zero, or a clock earlier than the last key, never ends the pause; a key at 1000 with now at
  // 1251 ends it, 1250 does not.
  return last_key_at != 0 && now >= last_key_at && now - last_key_at > kTypingPauseMs;
}
