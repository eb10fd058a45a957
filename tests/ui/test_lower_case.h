// A lower-casing for tests in place of the platform's: ASCII is left to the
// search's own table, so only these characters change here (Latin-1
// capitals, Cyrillic capitals and the angstrom sign).
#pragma once
#include <span>

inline void test_lower_case(std::span<wchar_t> text) {
  for (wchar_t& c : text) {
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) c = static_cast<wchar_t>(c + 0x20);
    else if (c == 0x212B) c = 0xE5;
  }
}
