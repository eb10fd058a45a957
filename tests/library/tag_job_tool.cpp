// Runs tag jobs through the process-wide tag engine, for the python tests:
//   tag_job_tool DATA_DIR [--delimiter TEXT] [--preserve-date] [--restore]
//                FILE BLOCKFILE [FILE BLOCKFILE...]
// Each BLOCKFILE holds the requested tag list as an item block. The jobs
// are queued at once and waited for; every failed job is printed as
// "FAILED <path>" followed by its messages, one per line. Settings go to a
// key of the tool's own. Exit 0 when every job succeeded, 3 otherwise.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "audio/program_folder.h"
#include "base/known_folders.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "library/tag_engine.h"
#include "shell/settings_store.h"
#include "support/paths.h"

namespace {
constexpr wchar_t kToolSettingsKey[] = L"Software\\Lumenvale\\AuralithTagJobTool";

void print(const std::wstring& line) { std::printf("%s\n", wide_to_utf8(line).c_str()); }

int usage() {
  std::fputs("usage: tag_job_tool DATA_DIR [--delimiter TEXT] [--preserve-date] [--restore] FILE BLOCKFILE...\n",
             stderr);
  return 2;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  set_program_folder_override(dist_folder());
  set_appdata_folder_override(args[0]);
  set_settings_location(HKEY_CURRENT_USER, kToolSettingsKey);
  std::wstring delimiter;
  std::uint32_t preserve = 0;
  TagJob::Kind kind = TagJob::Kind::kChanges;
  std::size_t i = 1;
  for (; i < args.size() && args[i].rfind(L"--", 0) == 0; ++i) {
    if (args[i] == L"--delimiter" && i + 1 < args.size()) delimiter = args[++i];
    else if (args[i] == L"--preserve-date") preserve = 1;
    else if (args[i] == L"--restore") kind = TagJob::Kind::kRestore;
    else return usage();
  }
  write_setting(delimiter.c_str(), static_cast<DWORD>((delimiter.size() + 1) * sizeof(wchar_t)), REG_SZ,
                setting::kTagMultiValDelimiter);
  write_setting_dword(setting::kTagWritePreserveModDate, preserve);
  if ((args.size() - i) % 2 != 0 || i == args.size()) return usage();
  for (; i < args.size(); i += 2) {
    std::string block;
    if (!load_whole_file(args[i + 1], block)) return usage();
    queue_tag_job(TagJob{args[i], parse_item_block(block), true, kind});
  }
  while (pending_jobs() != 0) Sleep(10);
  const std::vector<FailedTagJob> failed = take_failed_tag_jobs();
  for (const FailedTagJob& job : failed) {
    print(L"FAILED " + job.path);
    for (const std::wstring& m : job.messages) print(m);
  }
  return failed.empty() ? 0 : 3;
}
