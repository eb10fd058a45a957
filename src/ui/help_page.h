// The help button's page: the online documentation in the user's language
// when the site has it, else in English.
#pragma once
#include <string>
#include <string_view>

// The two-letter language of a locale name ("pt-BR" -> "pt"), A-Z
// lower-cased, when the documentation exists in it; "en" otherwise.
std::wstring help_language(std::wstring_view locale_name);
// "<documentation site>auralith/<language>/tallydisc.htm".
std::wstring help_page_address(std::wstring_view locale_name);
