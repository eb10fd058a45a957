#include "base/program_path.h"

#include <windows.h>

#include <vector>

namespace {
// Long enough for any path the "\\?\" form allows.
constexpr DWORD kMaxModulePath = 32768;
}  // namespace

std::wstring running_program_path() {
  std::vector<wchar_t> buffer(kMaxModulePath);
  const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), kMaxModulePath);
  if (n == 0 || n >= kMaxModulePath) return {};
  return std::wstring(buffer.data(), n);
}
