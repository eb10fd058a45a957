/*
 * Maps a locale name to a documentation language by its first two letters and builds the help page
 * address from it. Any prefix that is not among the listed languages falls back to English.
 */
#include "ui/help_page.h"

#include <array>

namespace {
// Base address of the online documentation, with its trailing slash.
constexpr std::wstring_view kDocumentationSite = L"https://docs.auralith.example/";

// The languages the documentation is written in.
constexpr std::array<std::wstring_view, 24> kLanguages = {
    L"en", L"ar", L"bn", L"zh", L"cs", L"da", L"nl", L"fi", L"fr", L"de", L"el", L"hi",
    L"id", L"it", L"ja", L"pl", L"pt", L"ru", L"es", L"sv", L"tr", L"uk", L"ur", L"vi"};
}  // namespace

std::wstring help_language(std::wstring_view locale_name) {
  // Names shorter than two characters, the empty one included, cannot hold a language code.
  if (locale_name.size() < 2) return L"en";
  std::wstring code(locale_name.substr(0, 2));
  // Only ASCII A-Z is lowered, so "PT-br" becomes "pt" and then matches.
  for (wchar_t& c : code)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  for (std::wstring_view known : kLanguages)
    if (code == known) return code;
  return L"en";
}

std::wstring help_page_address(std::wstring_view locale_name) {
  return std::wstring(kDocumentationSite) + L"auralith/" + help_language(locale_name) + L"/tallydisc.htm";
}
