/*
 * Builds and recognizes the temporary names of the safe rewrite. safe_rewrite_temp_name writes the
 * pattern, and is_safe_rewrite_temp_name checks a directory entry against it piece by piece.
 * Cleanup therefore deletes only names of this exact shape.
 */
#include "base/rewrite_temp_name.h"

#include "base/guid_text.h"
#include "base/text_convert.h"

namespace {
constexpr std::wstring_view kSuffix = L".rewrite.tmp";
constexpr std::size_t kGuidDigits = 32;
constexpr int kLastAttempt = 99;

bool is_upper_hex(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F'); }
}  // namespace

std::wstring safe_rewrite_temp_name(const std::wstring& final_path, const unsigned char guid[16], int n) {
  std::wstring name = final_path + L"." + guid_hex(guid);
  // Attempt 0 has no number; attempts 1 to 99 add ".n".
  if (n != 0) name += L"." + std::to_wstring(n);
  return name + std::wstring(kSuffix);
}

bool is_safe_rewrite_temp_name(std::wstring_view final_name, std::wstring_view candidate) {
  // The shortest match is the final name, a dot, 32 digits and the suffix. This length check also
  // keeps the indexing below in range.
  if (final_name.empty() || candidate.size() < final_name.size() + 1 + kGuidDigits + kSuffix.size()) return false;
  if (!equals_ascii_nocase(candidate.substr(0, final_name.size()), final_name)) return false;
  std::wstring_view rest = candidate.substr(final_name.size());
  if (!equals_ascii_nocase(rest.substr(rest.size() - kSuffix.size()), kSuffix)) return false;
  rest.remove_suffix(kSuffix.size());
  // The GUID digits must be upper-case, as guid_hex writes them, while the name and suffix compare
  // without case.
  if (rest[0] != L'.') return false;
  for (std::size_t i = 1; i <= kGuidDigits; ++i)
    if (!is_upper_hex(rest[i])) return false;
  rest.remove_prefix(1 + kGuidDigits);
  if (rest.empty()) return true;
  // ".<n>": the attempt, 1 to 99, written without leading zeros.
  if (rest[0] != L'.' || rest.size() < 2 || rest.size() > 3 || rest[1] == L'0') return false;
  int n = 0;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] < L'0' || rest[i] > L'9') return false;
    n = n * 10 + (rest[i] - L'0');
  }
  return n <= kLastAttempt;
}
