/*
 * Turns each byte into two digits by table lookup; the result is always 32 characters.
 */
#include "base/guid_text.h"

std::wstring guid_hex(const unsigned char bytes[16]) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring text;
  text.reserve(32);
  for (int i = 0; i < 16; ++i) {
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 15]);
  }
  return text;
}
