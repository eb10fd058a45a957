// clear-tags FILE...: removes both result tags from each file through the
// tag engine (the undo journal keeps their tags from before).
#include "cli/command_registry.h"
#include "cli/console_output.h"
#include "cli/tag_jobs_wait.h"
#include "shell/data_folder.h"
#include "ui/album_tag_actions.h"
#include "ui/album_tag_requests.h"

namespace {
int run_clear_tags(const std::vector<std::wstring>& args) {
  if (args.empty()) throw CliUsageError("clear-tags takes one or more files");
  create_data_folder();
  std::vector<TagRequest> requests;
  for (const std::wstring& file : args) requests.push_back(clear_tag_request(full_path(file)));
  queue_tag_requests(requests);
  const std::vector<FailedTagJob> failed = wait_for_tag_jobs(L"Clearing tags");
  for (const TagRequest& request : requests)
    if (!job_failed(failed, request.path)) out_line(L"cleared: " + request.path);
  return failed.empty() ? kExitOk : kExitFailed;
}

const CliCommandRegistration registration({L"clear-tags", L"FILE...",
                                           L"remove the TALLYDISCRESULT and TALLYDISCDISCID tags from each FILE",
                                           &run_clear_tags});
}  // namespace
