/*
 * Turns the --write-tags category numbers into checked values, then queues the result-tag requests
 * of the chosen albums with the tag engine. It waits for the engine and prints a one-line summary
 * on standard error. The file count is taken over distinct paths, so an album whose tracks share a
 * file counts that file once.
 */
#include "cli/verify_write_tags.h"

#include <set>
#include <unordered_set>

#include "cli/command_registry.h"
#include "cli/console_output.h"
#include "cli/tag_jobs_wait.h"
#include "shell/data_folder.h"
#include "ui/album_categories.h"
#include "ui/album_tag_actions.h"
#include "ui/album_tag_requests.h"

int parse_tag_category(const std::wstring& text) {
  // Only album categories are accepted; a non-digit gives -1, and the corrupted category is not in
  // the set, so both throw.
  static const std::set<int> kAlbumCategories = {category::kAccurate,    category::kWithErrors, category::kNotPresent,
                                                 category::kCannotCheck, category::kTotal,      category::kUserExcluded};
  int number = -1;
  if (text.size() == 1 && text[0] >= L'0' && text[0] <= L'9') number = text[0] - L'0';
  if (!kAlbumCategories.count(number))
    throw CliUsageError("--write-tags takes album category numbers: 0, 1, 2, 3, 4 (all) or 6");
  return number;
}

bool write_result_tags(const std::vector<AlbumRecord>& albums, const std::vector<FileNameRecord>& file_names,
                       const std::vector<std::size_t>& chosen) {
  create_data_folder();
  std::unordered_set<std::size_t> seen;
  std::set<std::wstring> files;
  std::size_t album_count = 0;
  for (std::size_t a : chosen) {
    // Out-of-range indexes and repeats are skipped, so each album is queued once, at its first
    // place in chosen.
    if (a >= albums.size() || !seen.insert(a).second) continue;
    const std::vector<TagRequest> requests = result_tag_requests(albums[a], file_names);
    for (const TagRequest& request : requests) files.insert(request.path);
    queue_tag_requests(requests);
    ++album_count;
  }
  const std::vector<FailedTagJob> failed = wait_for_tag_jobs(L"Writing tags");
  std::set<std::wstring> failed_files;
  for (const FailedTagJob& job : failed) failed_files.insert(job.path);
  // Files written are the distinct request paths less the distinct failed paths: 12 paths with 2
  // failing report 10 written and 2 failed.
  err_line(L"result tags: " + std::to_wstring(album_count) + L" albums, " +
           std::to_wstring(files.size() - failed_files.size()) + L" files written, " +
           std::to_wstring(failed_files.size()) + L" failed");
  return failed.empty();
}
