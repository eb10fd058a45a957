// details FILE: why a file cannot be decoded, as the details view shows it:
// the out-of-process fingerprinter's decode-error lines, or its outcome.
#include "cli/command_registry.h"
#include "cli/console_output.h"
#include "cli/tag_jobs_wait.h"
#include "ui/corrupted_file_details.h"

namespace {
int run_details(const std::vector<std::wstring>& args) {
  if (args.size() != 1) throw CliUsageError("details takes one file");
  const CorruptedFileDetails details = corrupted_file_details(full_path(args[0]));
  for (const std::wstring& line : details.lines) out_line(line);
  return details.fingerprinter_ran ? kExitOk : kExitFailed;
}

const CliCommandRegistration registration({L"details", L"FILE",
                                           L"decode FILE out of process and print the decoding details",
                                           &run_details});
}  // namespace
