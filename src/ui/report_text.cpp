/*
 * Encodes report lines as little-endian UTF-16 bytes, with a leading byte-order mark and CR LF
 * after each line.
 */
#include "ui/report_text.h"

namespace {
void put_unit(std::string& out, unsigned unit) {
  // Low byte first, so each unit is written little-endian.
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}
}  // namespace

std::string report_file_bytes(const std::vector<std::wstring>& lines) {
  // Units to reserve: one for the mark plus each line and its CR LF, two bytes each; two 5-unit
  // lines need (1 + 7 + 7) x 2 = 30 bytes.
  std::size_t units = 1;
  for (const std::wstring& line : lines) units += line.size() + 2;
  std::string out;
  out.reserve(units * 2);
  put_unit(out, 0xFEFF);
  for (const std::wstring& line : lines) {
    // Texts hold UTF-16 code units in every build.
    for (wchar_t c : line) put_unit(out, static_cast<unsigned>(c));
    put_unit(out, 0x0D);
    put_unit(out, 0x0A);
  }
  return out;
}
