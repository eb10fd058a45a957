#include "base/path_rules.h"

std::wstring make_long_path(const std::wstring& path, std::size_t limit) {
  if (path.size() < limit) return path;
  const bool two_backslashes = path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
  if (!two_backslashes) return L"\\\\?\\" + path;
  // "\\?\" and "\\.\" already name the object as the system should see it.
  if (path.size() >= 4 && (path[2] == L'?' || path[2] == L'.') && path[3] == L'\\') return path;
  // A network path keeps its server and share after the prefix of its own.
  return L"\\\\?\\UNC\\" + path.substr(2);
}

std::wstring add_trailing_backslash(const std::wstring& path) {
  if (!path.empty() && path.back() == L'\\') return path;
  return path + L'\\';
}

std::wstring file_part(const std::wstring& path) {
  const auto slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring directory_part(const std::wstring& path) {
  const auto slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring extension(const std::wstring& path) {
  const auto slash = path.rfind(L'\\');
  const auto dot = path.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L".";
  return path.substr(dot);
}
