// Lists of names for the platform and the plug-ins: each name followed by a
// NUL, the list ended by one more NUL. An empty name cannot stand in such a
// list (it would end it), so it is spelled "[Empty]".
#pragma once
#include <string>
#include <vector>

inline constexpr wchar_t kEmptyListEntry[] = L"[Empty]";

std::wstring double_nul_list(const std::vector<std::wstring>& names);
