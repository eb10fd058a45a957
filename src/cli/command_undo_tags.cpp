// undo-tags [FILE...]: puts back the tags each file had before this system
// first changed them, from the undo journal in the data folder (every
// journalled file when none is named). The journal is the one the window
// keeps too, so either restores what the other changed.
#include "base/text_convert.h"
#include "cli/command_registry.h"
#include "cli/console_output.h"
#include "cli/tag_jobs_wait.h"
#include "library/tag_engine.h"
#include "library/undo_journal.h"
#include "shell/data_folder.h"

namespace {
const UndoEntry* find_entry(const std::vector<UndoEntry>& entries, const std::wstring& path) {
  for (const UndoEntry& entry : entries)
    if (equals_ascii_nocase(entry.path, path)) return &entry;
  return nullptr;
}

int run_undo_tags(const std::vector<std::wstring>& args) {
  create_data_folder();
  std::vector<UndoEntry> entries;
  if (!read_undo_journal(data_folder(), entries)) {
    err_line(L"cannot read the undo journal in " + data_folder());
    return kExitFailed;
  }
  std::vector<const UndoEntry*> chosen;
  bool all_found = true;
  if (args.empty()) {
    for (const UndoEntry& entry : entries) chosen.push_back(&entry);
  }
  for (const std::wstring& file : args) {
    const std::wstring path = full_path(file);
    if (const UndoEntry* entry = find_entry(entries, path)) {
      chosen.push_back(entry);
    } else {
      err_line(L"not in the undo journal: " + path);
      all_found = false;
    }
  }
  for (const UndoEntry* entry : chosen) queue_tag_job(TagJob{entry->path, entry->tags, true, TagJob::Kind::kRestore});
  const std::vector<FailedTagJob> failed = wait_for_tag_jobs(L"Restoring tags");
  for (const UndoEntry* entry : chosen) {
    if (job_failed(failed, entry->path)) continue;
    out_line(L"restored: " + entry->path);
    // One line per value of a multi-valued tag.
    for (const Item& item : entry->tags.items) {
      std::size_t start = 0;
      for (std::size_t cr; (cr = item.value.find(L'\r', start)) != std::wstring::npos; start = cr + 1)
        out_line(L"  " + item.name + L"=" + item.value.substr(start, cr - start));
      out_line(L"  " + item.name + L"=" + item.value.substr(start));
    }
  }
  return failed.empty() && all_found ? kExitOk : kExitFailed;
}

const CliCommandRegistration registration(
    {L"undo-tags", L"[FILE...]",
     L"put back the tags each FILE (every journalled file when none is named) had before it was first changed",
     &run_undo_tags});
}  // namespace
