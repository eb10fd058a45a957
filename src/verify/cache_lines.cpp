#include "verify/cache_lines.h"

#include <cwchar>

#include "base/text_convert.h"
#include "base/number_text.h"
#include "base/split_text.h"

namespace {
constexpr std::size_t kResultCachePieces = 4;
constexpr std::size_t kTocLookupPieces = 3;
// The hash is taken from this many leading characters of a key.
constexpr std::size_t kTocHashDigits = 8;
// The track statuses a verdict can store: accurate to no file.
constexpr std::int64_t kLowestStatus = 0;
constexpr std::int64_t kHighestStatus = 4;

// Whether the text holds a number at all: its leading spaces and sign, then
// a digit. (The number reader gives 0, a trusted "accurate", for anything.)
bool starts_with_number(std::wstring_view text) {
  std::size_t i = text.find_first_not_of(L' ');
  if (i != std::wstring_view::npos && (text[i] == L'+' || text[i] == L'-')) ++i;
  return i != std::wstring_view::npos && i < text.size() && text[i] >= L'0' && text[i] <= L'9';
}
}  // namespace

std::optional<TDResultCacheLine> parse_result_cache_line(std::wstring_view line) {
  std::vector<std::wstring> pieces = split_text(line, kCacheFieldSeparator);
  if (pieces.size() != kResultCachePieces) return std::nullopt;
  // A status no verdict writes would show as a wrong verdict until the file
  // changes: such a line is not trusted.
  const std::int64_t status = parse_decimal_signed(pieces[2]);
  if (!starts_with_number(pieces[2]) || status < kLowestStatus || status > kHighestStatus) return std::nullopt;
  TDResultCacheLine parsed;
  parsed.file_id = static_cast<std::uint32_t>(parse_decimal_signed(pieces[0]));
  parsed.entry.file_stamp = parse_decimal_unsigned(pieces[1]);
  parsed.entry.status = static_cast<std::int32_t>(status);
  parsed.entry.line = std::move(pieces[3]);
  return parsed;
}

std::wstring format_result_cache_line(std::uint32_t file_id, const TDResultCacheEntry& entry) {
  std::wstring text = std::to_wstring(file_id);
  text += kCacheFieldSeparator;
  text += std::to_wstring(entry.file_stamp);
  text += kCacheFieldSeparator;
  text += std::to_wstring(entry.status);
  text += kCacheFieldSeparator;
  text += entry.line;
  text += L"\r\n";
  return text;
}

std::uint32_t toc_key_hash(std::wstring_view key) { return parse_hex32(key.substr(0, kTocHashDigits)); }

std::optional<TDTocLookupEntry> parse_toc_lookup_line(std::wstring_view line) {
  std::vector<std::wstring> pieces = split_text(line, kCacheFieldSeparator);
  if (pieces.size() != kTocLookupPieces) return std::nullopt;
  TDTocLookupEntry parsed;
  parsed.hash = parse_hex32(pieces[0]);
  parsed.key = std::move(pieces[1]);
  parsed.answer = std::move(pieces[2]);
  return parsed;
}

std::wstring format_toc_lookup_line(const TDTocLookupEntry& entry) {
  wchar_t hash[9];
  std::swprintf(hash, 9, L"%08X", static_cast<unsigned>(entry.hash));
  std::wstring text = hash;
  text += kCacheFieldSeparator;
  text += entry.key;
  text += kCacheFieldSeparator;
  text += entry.answer;
  text += L"\r\n";
  return text;
}

bool fits_cache_field(std::wstring_view text) {
  return text.find_first_of(L"\r\n") == std::wstring_view::npos &&
         text.find(kCacheFieldSeparator) == std::wstring_view::npos;
}

void append_utf16le(std::string& bytes, std::wstring_view text) {
  for (wchar_t c : text) {
    const auto unit = static_cast<std::uint16_t>(c);
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
}

std::string ignored_albums_file_bytes(const std::vector<std::wstring>& keys) {
  std::string bytes;
  for (const auto& key : keys) {
    bytes += wide_to_utf8(key);
    bytes += "\r\n";
  }
  return bytes;
}
