/*
 * Polls the tag engine's pending-job count under a progress bar until it reaches zero, then
 * collects the failed jobs and prints each one with its messages on standard error. Two helpers
 * work beside it: one looks a path up among the failures, and one makes a command-line path
 * absolute so that journal paths match.
 */
#include "cli/tag_jobs_wait.h"

#include <windows.h>

#include "cli/console_output.h"
#include "cli/progress_bar.h"
#include "library/tag_engine.h"
#include "ui/tag_progress.h"

namespace {
// How often the pending count is looked at.
constexpr DWORD kPollMs = 20;
}  // namespace

std::vector<FailedTagJob> wait_for_tag_jobs(const std::wstring& label) {
  {
    const std::size_t total = pending_jobs();
    ProgressBar bar(label);
    for (std::size_t pending = total; pending != 0; pending = pending_jobs()) {
      bar.update(tag_progress_percent(pending, total));
      Sleep(kPollMs);
    }
    // When nothing was queued the bar is never updated at all.
    if (total != 0) bar.update(100);
  }
  std::vector<FailedTagJob> failed = take_failed_tag_jobs();
  for (const FailedTagJob& job : failed) {
    err_line(L"failed: " + job.path);
    for (const std::wstring& message : job.messages) err_line(L"  " + message);
  }
  return failed;
}

bool job_failed(const std::vector<FailedTagJob>& failed, const std::wstring& path) {
  for (const FailedTagJob& job : failed)
    if (job.path == path) return true;
  return false;
}

std::wstring full_path(const std::wstring& path) {
  // The first call with no buffer returns the length the path needs, terminator included. On
  // success the second call returns the length without the terminator, which is below n; any other
  // answer keeps the path as given.
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return path;
  full.resize(written);
  return full;
}
