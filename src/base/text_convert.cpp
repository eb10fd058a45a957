/*
 * Converts UTF-8 to UTF-16 wide text and back one code point at a time, and folds ASCII case. The
 * decoder reads a lead byte, gathers its continuation bytes and rejects overlong forms, surrogates
 * and values past U+10FFFF, each such sequence giving one U+FFFD; two helpers encode a code point
 * into either form.
 */
#include "base/text_convert.h"

#include <cstdint>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void append_utf16(std::wstring& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    // For U+1F600, 0xF600 splits into high D800+0x3D = D83D and low DC00+0x200 = DE00.
    out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<wchar_t>(cp));
  }
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}
}  // namespace

std::wstring utf8_to_wide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<std::uint8_t>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // A stray continuation byte or a lead of F8 and up reaches the else branch and gives one
    // replacement.
    if (b0 < 0x80) { out.push_back(static_cast<wchar_t>(b0)); ++i; continue; }
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minimum = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minimum = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
    else { append_utf16(out, kReplacement); ++i; continue; }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= text.size() || (static_cast<std::uint8_t>(text[j]) & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (static_cast<std::uint8_t>(text[j]) & 0x3F);
    }
    // Catches overlong forms (C0 80 decodes to 0, under the minimum 0x80), encoded surrogates, and
    // leads F5 to F7, which exceed U+10FFFF.
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      append_utf16(out, kReplacement);
      // A complete but rejected sequence is skipped whole; a broken one resumes at the byte that
      // broke it, so E2 82 41 gives U+FFFD and then 'A'.
      i = ok ? j : (j > i + 1 ? j : i + 1);
      continue;
    }
    append_utf16(out, cp);
    i = j;
  }
  return out;
}

std::string wide_to_utf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = static_cast<char32_t>(text[i]) & 0xFFFF;
    // A high surrogate joins only with a low one right after it; otherwise it falls to the
    // replacement below.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()) {
      const char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
        append_utf8(out, cp);
        continue;
      }
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
    append_utf8(out, cp);
  }
  return out;
}

wchar_t ascii_lower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

bool equals_ascii_nocase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

std::wstring ascii_lowercase(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = ascii_lower(c);
  return out;
}
