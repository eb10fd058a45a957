/*
 * Converts wide text to the ANSI code page with two WideCharToMultiByte calls, one to measure and
 * one to fill; a failed measure gives empty text.
 */
#include <windows.h>

#include "base/text_convert.h"

std::string wide_to_ansi(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}
