#include "base/nul_list.h"

// Each name is appended with its own NUL, so an empty vector gives a single NUL.
std::wstring double_nul_list(const std::vector<std::wstring>& names) {
  std::wstring list;
  for (const std::wstring& name : names) {
    list += name.empty() ? std::wstring(kEmptyListEntry) : name;
    list.push_back(L'\0');
  }
  list.push_back(L'\0');
  return list;
}
