#include "base/environment_variable.h"

#include <windows.h>

std::wstring environment_variable(const wchar_t* name) {
  // The size asked first includes the terminator; a value that grew in
  // between is asked for again.
  for (;;) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    if (length < size) {
      value.resize(length);
      return value;
    }
  }
}
