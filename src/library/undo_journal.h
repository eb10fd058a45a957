// clUndoJournal: records, once per file, the tags a file had before this
// system first changed them (layout in undo_journal_format.h). Other
// processes of the suite write the same two files: every append happens
// with the file opened without sharing, retried up to 20 times.
#pragma once
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "library/item_list.h"
#include "library/undo_journal_format.h"

class clUndoJournal {
 public:
  // Opens of the journal files, and the pause after a failed one.
  static constexpr int kOpenAttempts = 20;
  static constexpr DWORD kOpenRetryMs = 500;

  // Records `tags` (without their payload items) as the first-found tags
  // of `path`, unless the journal in `data_folder` already holds them. When
  // a journal file cannot be opened, nothing is recorded.
  void record(const std::wstring& data_folder, const std::wstring& path, const ItemList& tags);

 private:
  // The file's undo index; -1 when Undo-FileIndex.bin cannot be opened.
  std::int64_t undo_index(const std::wstring& index_path, const std::wstring& path);
  void reload_cache_if_changed(const std::wstring& index_path);

  std::mutex lock_;
  // Cache of Undo-FileIndex.bin: which file it holds, its paths, and its
  // last-write time when last read or written.
  std::wstring cached_file_;
  std::vector<std::wstring> cached_paths_;
  FILETIME cached_write_time_{};
};

// Every journalled file with its first-found tags. False when a journal
// file exists but cannot be read; a missing journal is empty.
bool read_undo_journal(const std::wstring& data_folder, std::vector<UndoEntry>& entries);
