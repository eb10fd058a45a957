/*
 * Maps a whole file read-only through XFile, a mapping handle and a view, and reads UTF-16 lines
 * at the view's position. map must succeed before data or read_line_utf16 are used.
 */
#include "base/file_view.h"

#include "base/line_rules.h"

bool XFileView::map() {
  // Dropping any earlier mapping first lets map be called again on the same object.
  unmap();
  if (!file.is_open()) file.open(GENERIC_READ, OPEN_EXISTING, true);
  if (!file.is_open()) return false;
  length_ = file.size();
  position = 0;
  if (length_ == 0) return true;
  // The 64-bit length is passed as its high and low 32-bit halves.
  mapping_.reset(CreateFileMappingW(file.handle, nullptr, PAGE_READONLY,
                                    static_cast<DWORD>(length_ >> 32), static_cast<DWORD>(length_), nullptr));
  if (mapping_) view_ = XMappedView(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0));
  if (!view_.get()) {
    unmap();
    return false;
  }
  return true;
}

void XFileView::unmap() {
  view_.reset();
  mapping_.reset();
  file.close();
  length_ = 0;
}

bool read_line_utf16(XFileView& view, std::wstring& line) {
  // The source moves view.position by reference, so each call continues where the last line ended.
  MemoryUtf16Source source{view.data(), view.length(), view.position};
  std::u16string units;
  const bool got = read_utf16_units_line(source, units);
  line = units_to_wide(units);
  return got;
}
