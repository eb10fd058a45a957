/*
 * Keeps the undo journal's two files up to date from this process and reads them back. record()
 * finds the path's undo index through undo_index(). That call first looks in a cache of
 * Undo-FileIndex.bin, refreshed when the file's last-write time changes, and opens the file
 * without sharing only to append a path it lacks. record() then scans Undo-Tag.bin and appends the
 * tags only when no record for that index exists. The mutex serializes this process's threads, and
 * the unshared opens keep other openers out during each append.
 */
#include "library/undo_journal.h"

#include <optional>

#include "base/path_rules.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "library/tag_request_rules.h"

namespace {
// This also serves as the existence test: it gives nullopt when the file is missing or its
// attributes cannot be read.
std::optional<FILETIME> last_write_time(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(make_long_path(path, kLongPathLimitDirectory).c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  return data.ftLastWriteTime;
}

bool same_time(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

XFile open_with_retry(const std::wstring& path, DWORD access, DWORD disposition, bool share) {
  XFile file(path);
  // With 20 attempts and 500 ms between them, a held file is waited for through at most 19 pauses,
  // about 9.5 seconds.
  for (int attempt = 1; attempt <= clUndoJournal::kOpenAttempts; ++attempt) {
    file.open(access, disposition, share);
    if (file.is_open()) break;
    // Another process holding the file lets go; a missing folder never
    // appears by waiting.
    if (GetLastError() == ERROR_PATH_NOT_FOUND) break;
    if (attempt < clUndoJournal::kOpenAttempts) Sleep(clUndoJournal::kOpenRetryMs);
  }
  return file;
}

bool read_all(XFile& file, std::string& bytes) {
  const std::uint64_t size = file.size();
  bytes.assign(static_cast<std::size_t>(size), '\0');
  return file.seek(0, FILE_BEGIN) == 0 && file.read(bytes.data(), size) == size;
}

ByteView view(const std::string& bytes) { return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}; }

// Returns the first match, compared without ASCII case; its position is the undo index.
std::int64_t find_path(const std::vector<std::wstring>& paths, const std::wstring& path) {
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (equals_ascii_nocase(paths[i], path)) return static_cast<std::int64_t>(i);
  return -1;
}

// Writes `record` right after the valid records, over a tail left by an
// append that was cut short, so that the file always reads to its end and
// the new record's position is its index. Flushed, because the audio file
// is changed right after it.
bool append_record(XFile& file, std::uint64_t valid_length, const std::string& record) {
  if (file.seek(static_cast<std::int64_t>(valid_length), FILE_BEGIN) != static_cast<std::int64_t>(valid_length))
    return false;
  if (!file.write(record.data(), record.size(), XFile::kAtCurrent)) return false;
  SetEndOfFile(file.handle);
  FlushFileBuffers(file.handle);
  return true;
}
}  // namespace

void clUndoJournal::reload_cache_if_changed(const std::wstring& index_path) {
  const auto written = last_write_time(index_path);
  // A missing index file empties the cache for that path, so undo_index finds nothing and then
  // creates the file.
  if (!written) {
    cached_file_ = index_path;
    cached_paths_.clear();
    cached_write_time_ = {};
    return;
  }
  if (cached_file_ == index_path && same_time(*written, cached_write_time_)) return;
  XFile file = open_with_retry(index_path, GENERIC_READ, OPEN_EXISTING, true);
  std::string bytes;
  if (!file.is_open() || !read_all(file, bytes)) return;
  cached_file_ = index_path;
  cached_paths_ = parse_undo_file_index(view(bytes)).paths;
  cached_write_time_ = *written;
}

std::int64_t clUndoJournal::undo_index(const std::wstring& index_path, const std::wstring& path) {
  reload_cache_if_changed(index_path);
  if (cached_file_ == index_path) {
    const std::int64_t found = find_path(cached_paths_, path);
    if (found >= 0) return found;
  }
  // The file is opened without sharing and created if missing, so no other opener can append
  // between this read and the append below.
  XFile file = open_with_retry(index_path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, false);
  std::string bytes;
  if (!file.is_open() || !read_all(file, bytes)) return -1;
  const UndoFileIndex index = parse_undo_file_index(view(bytes));
  cached_file_ = index_path;
  cached_paths_ = index.paths;
  // Another process may have added the path since the cache was read.
  const std::int64_t found = find_path(cached_paths_, path);
  if (found >= 0) return found;
  if (!append_record(file, index.valid_length, undo_file_index_record(path))) return -1;
  FILETIME written{};
  // Storing this append's own write time keeps the next reload_cache_if_changed from reading the
  // file again.
  GetFileTime(file.handle, nullptr, nullptr, &written);
  cached_write_time_ = written;
  cached_paths_.push_back(path);
  // The new record sits right after all valid records, so its position is the new last index.
  return static_cast<std::int64_t>(cached_paths_.size() - 1);
}

void clUndoJournal::record(const std::wstring& data_folder, const std::wstring& path, const ItemList& tags) {
  const std::wstring folder = add_trailing_backslash(data_folder);
  // The block is built before the lock is taken, so the lock covers only the file work.
  const std::string block = write_item_block(text_items_only(tags));
  std::lock_guard<std::mutex> hold(lock_);
  const std::int64_t index = undo_index(folder + kUndoFileIndexFile, path);
  if (index < 0) return;

  XFile file = open_with_retry(folder + kUndoTagFile, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, false);
  if (!file.is_open()) return;
  const std::uint64_t size = file.size();
  std::uint64_t pos = 0;
  std::uint8_t header_bytes[kUndoTagHeaderSize];
  // The loop walks the records header by header, and a wrong magic or a length past the end stops
  // it; the new record goes there. Example: a 30-byte file holding one record of 12 + 10 bytes
  // stops at 22 with 8 bytes left, and the append writes over those 8.
  while (size - pos >= kUndoTagHeaderSize) {
    // A failed seek or read records nothing.
    if (file.seek(static_cast<std::int64_t>(pos), FILE_BEGIN) != static_cast<std::int64_t>(pos) ||
        file.read(header_bytes, kUndoTagHeaderSize) != kUndoTagHeaderSize)
      return;
    const auto header = read_undo_tag_header(header_bytes, size - pos);
    if (!header) break;
    if (header->index == static_cast<std::uint32_t>(index)) return;  // only the first tags are kept
    pos += kUndoTagHeaderSize + header->length;
  }
  append_record(file, pos, undo_tag_record(static_cast<std::uint32_t>(index), block));
}

bool read_undo_journal(const std::wstring& data_folder, std::vector<UndoEntry>& entries) {
  const std::wstring folder = add_trailing_backslash(data_folder);
  std::string bytes[2];
  const wchar_t* names[2] = {kUndoFileIndexFile, kUndoTagFile};
  for (int i = 0; i < 2; ++i) {
    // A missing file leaves its bytes empty, which parses to no records; undo_entries then drops
    // every tag record whose index has no path.
    if (!last_write_time(folder + names[i])) continue;  // missing: nothing journalled
    XFile file = open_with_retry(folder + names[i], GENERIC_READ, OPEN_EXISTING, true);
    if (!file.is_open() || !read_all(file, bytes[i])) return false;
  }
  entries = undo_entries(parse_undo_file_index(view(bytes[0])), parse_undo_tags(view(bytes[1])));
  return true;
}
