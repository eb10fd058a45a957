// The console's side of tag writing: waits until the tag engine has
// written every queued job, with a progress bar, and reports the jobs that
// failed on standard error.
#pragma once
#include <string>
#include <vector>

#include "library/tag_job.h"

// The failed jobs (already reported as "failed: PATH" and their messages).
std::vector<FailedTagJob> wait_for_tag_jobs(const std::wstring& label);

bool job_failed(const std::vector<FailedTagJob>& failed, const std::wstring& path);

// A path as given on the command line, made absolute, so that the undo
// journal names every file by one full path.
std::wstring full_path(const std::wstring& path);
