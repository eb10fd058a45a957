/*
 * Parses numbers from the start of wide text without throwing. The signed and unsigned decimal
 * readers share the space skipping and the digit test, and the hexadecimal reader wraps to 32
 * bits.
 */
#include "base/number_text.h"

#include <limits>

namespace {
std::size_t skip_spaces(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == L' ') ++i;
  return i;
}

bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }
}  // namespace

std::int64_t parse_decimal_signed(std::wstring_view text) {
  std::size_t i = skip_spaces(text);
  bool negative = false;
  // At most one sign is taken; "+" leaves negative false.
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  // Accumulated as a magnitude so that the most negative value still fits.
  constexpr std::uint64_t kMaxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // A negative value may reach one beyond the largest positive value, which is the magnitude of
  // the minimum.
  const std::uint64_t limit = negative ? kMaxPositive + 1 : kMaxPositive;
  std::uint64_t magnitude = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - L'0');
    // Overflow is tested before multiplying. magnitude*10+digit exceeds limit exactly when
    // magnitude exceeds (limit-digit)/10 in integer division, so the test itself cannot overflow.
    if (magnitude > (limit - digit) / 10) {
      // Saturates and ignores any further digits.
      magnitude = limit;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<std::int64_t>(magnitude);
  // The minimum's magnitude cannot be negated as a signed value, so the minimum is returned
  // directly.
  if (magnitude == kMaxPositive + 1) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(magnitude);
}

std::uint64_t parse_decimal_unsigned(std::wstring_view text) {
  std::size_t i = skip_spaces(text);
  if (i < text.size() && text[i] == L'+') ++i;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - L'0');
    // Same test: "18446744073709551615" reads exactly, while "18446744073709551616" returns the
    // maximum.
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}

std::uint32_t parse_hex32(std::wstring_view text) {
  std::uint32_t value = 0;
  for (wchar_t c : text) {
    std::uint32_t digit = 0;
    if (is_digit(c)) digit = static_cast<std::uint32_t>(c - L'0');
    else if (c >= L'a' && c <= L'f') digit = static_cast<std::uint32_t>(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F') digit = static_cast<std::uint32_t>(c - L'A' + 10);
    else break;
    // Shifting drops the high digits, so only the last eight count: "123456789" gives 0x23456789.
    value = (value << 4) | digit;
  }
  return value;
}
