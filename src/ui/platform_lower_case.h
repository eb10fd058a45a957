// The platform's lower-casing for the album search, and the search folding
// built on it once per process.
#pragma once
#include <span>

#include "ui/search_folding.h"

void platform_lower_case(std::span<wchar_t> text);
const SearchFolding& platform_search_folding();
