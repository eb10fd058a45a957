/*
 * Reads and writes the library's index files in one folder. The three small tables (file names,
 * file index and art index) are read into memory. Each is opened shared, with retries while
 * another process holds it, and a missing file reads as empty and counts as success. The two large
 * files are memory-mapped by MappedIndexFiles instead, which throws when either cannot be mapped.
 * write_index_files writes all five files from prepared byte strings.
 */
#include "library/index_files.h"

#include <windows.h>

#include "base/exceptions.h"
#include "base/file_ops.h"
#include "base/path_rules.h"
#include "base/text_convert.h"
#include "base/xfile.h"

namespace {
// Opens for the suite's other processes may fail while they write.
constexpr int kOpenAttempts = 20;
// 20 attempts 20 ms apart wait about 400 ms before giving up.
constexpr DWORD kOpenRetryMs = 20;

std::wstring in_folder(const std::wstring& folder, const wchar_t* name) {
  return add_trailing_backslash(folder) + name;
}

void refuse_if_too_large(const std::wstring& path, std::uint64_t size) {
  // Checked before any buffer is sized, so an oversized file throws instead of allocating.
  if (size > kMaxIndexTableFileBytes) throw exception_index_too_large(wide_to_utf8(path), size, kMaxIndexTableFileBytes);
}

// Opens an index file for reading. Missing: true with the file closed.
bool open_shared(XFile& file) {
  // A file that disappears between this check and the open fails every attempt, giving false.
  if (!file_exists(file.path)) return true;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    file.open(GENERIC_READ, OPEN_EXISTING, true);
    if (file.is_open()) return true;
    Sleep(kOpenRetryMs);
  }
  return false;
}

// The whole content of a packed-record file; false when it exists and
// cannot be opened. A short read keeps what was read (its truncated last
// record is dropped by the parser).
bool read_records_file(const std::wstring& path, std::string& bytes) {
  bytes.clear();
  XFile file(path);
  if (!open_shared(file)) return false;
  if (!file.is_open()) return true;
  const std::uint64_t size = file.size();
  refuse_if_too_large(path, size);
  bytes.resize(static_cast<std::size_t>(size));
  // Shrinks to the bytes actually read.
  bytes.resize(file.read(bytes.data(), bytes.size()));
  return true;
}

ByteView view_of(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

void map_or_throw(XFileView& view, const std::wstring& path) {
  view.file.path = path;
  // The path must be set before map(); any mapping failure throws as a corrupted index.
  if (!view.map()) throw exception_index_corrupted();
}

bool write_file(const std::wstring& path, const std::string& bytes) {
  XFile file(path);
  file.open(GENERIC_WRITE, CREATE_ALWAYS, true);
  // CREATE_ALWAYS replaces any existing content; a failed open returns false without writing.
  return file.is_open() && file.write(bytes.data(), bytes.size(), XFile::kFromStart);
}
}  // namespace

bool read_file_name_table(const std::wstring& folder, FileNameTable& table) {
  // Cleared first, so a false return leaves the table empty.
  table = {};
  XFileView view(in_folder(folder, kFileNameListFile));
  if (!open_shared(view.file)) return false;
  if (!view.file.is_open()) return true;
  refuse_if_too_large(view.file.path, view.file.size());
  if (!view.map()) return false;
  table = parse_file_name_list({view.data(), view.length()});
  return true;
}

bool read_file_index(const std::wstring& folder, std::vector<FileIndexRecord>& records) {
  std::string bytes;
  const bool ok = read_records_file(in_folder(folder, kFileIndexFile), bytes);
  // Parsed even after a failed read; bytes was cleared, so the list comes out empty.
  records = parse_file_index(view_of(bytes));
  return ok;
}

bool read_art_index(const std::wstring& folder, std::vector<ArtIndexRecord>& records) {
  std::string bytes;
  const bool ok = read_records_file(in_folder(folder, kAlbumArtsIdxFile), bytes);
  records = parse_art_index(view_of(bytes));
  return ok;
}

bool read_library_index(const std::wstring& folder, LibraryIndexTables& tables) {
  tables = {};
  // Stops at the first failing table; the later tables keep the empty state set by the reset.
  return read_file_name_table(folder, tables.file_names) && read_file_index(folder, tables.file_index) &&
         read_art_index(folder, tables.art_index);
}

bool has_library_index(const std::wstring& folder) {
  // True as soon as any one of the five exists, so a partial index counts.
  for (const wchar_t* name : {kFileNameListFile, kFileIndexFile, kInfPropsNTagsFile, kAlbumArtsIdxFile, kAlbumArtsFile})
    if (file_exists(in_folder(folder, name))) return true;
  return false;
}

MappedIndexFiles::MappedIndexFiles(const std::wstring& folder) {
  // Mapped first: if this throws, the second file is never tried.
  map_or_throw(album_arts_, in_folder(folder, kAlbumArtsFile));
  map_or_throw(inf_props_n_tags_, in_folder(folder, kInfPropsNTagsFile));
}

// Written in order, and the chain stops at the first failure, leaving the later files untouched,
// so a failure can leave new and old files mixed.
bool write_index_files(const std::wstring& folder, const LibraryIndexFiles& files) {
  return write_file(in_folder(folder, kFileNameListFile), files.file_name_list) &&
         write_file(in_folder(folder, kFileIndexFile), files.file_index) &&
         write_file(in_folder(folder, kInfPropsNTagsFile), files.inf_props_n_tags) &&
         write_file(in_folder(folder, kAlbumArtsIdxFile), files.art_index) &&
         write_file(in_folder(folder, kAlbumArtsFile), files.album_arts);
}
