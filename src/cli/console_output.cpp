#include "cli/console_output.h"

#include <windows.h>

#include "base/text_convert.h"

namespace {
// Whether a standard handle is a console is asked once: under wine each ask
// is a round trip to its server, and a report of 10,000 albums has tens of
// thousands of lines.
struct Output {
  HANDLE handle;
  bool console;
};
Output output_of(DWORD which) {
  HANDLE h = GetStdHandle(which);
  DWORD mode = 0;
  return {h, h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0};
}
const Output& output(DWORD which) {
  static const Output out = output_of(STD_OUTPUT_HANDLE);
  static const Output err = output_of(STD_ERROR_HANDLE);
  return which == STD_OUTPUT_HANDLE ? out : err;
}

void write_to(DWORD which, const std::wstring& text) {
  const auto [h, console] = output(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  if (console) {
    DWORD written = 0;
    WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return;
  }
  const std::string bytes = wide_to_utf8(text);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}
}  // namespace

void out_text(const std::wstring& text) { write_to(STD_OUTPUT_HANDLE, text); }
void out_line(const std::wstring& line) { write_to(STD_OUTPUT_HANDLE, line + L"\n"); }
void err_line(const std::wstring& line) { write_to(STD_ERROR_HANDLE, line + L"\n"); }
void err_text(const std::wstring& text) { write_to(STD_ERROR_HANDLE, text); }

void out_bytes(const std::string& bytes) {
  HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  if (h && h != INVALID_HANDLE_VALUE) WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool stderr_is_console() { return output(STD_ERROR_HANDLE).console; }
