/*
 * Parses the album-list options of the verify command and applies them through the album list's
 * own filtering, sorting and report code. take_list_option is called by the argument loop for each
 * argument and moves the index past any value it consumes; check_list_options then rejects bad
 * pairings. After the run, listed_albums rebuilds the list data from the run on each call, and
 * write_verify_report sends one category's report to a file or to standard output.
 */
#include "cli/verify_list_view.h"

#include "cli/command_registry.h"
#include "cli/console_output.h"
#include "ui/album_categories.h"
#include "ui/platform_lower_case.h"
#include "ui/report_file.h"
#include "ui/report_lines.h"
#include "ui/run_list_data.h"
#include "ui/visible_list.h"

namespace {
// Moves i onto the value, so the caller's loop carries on after it.
const std::wstring& value_of(const std::vector<std::wstring>& args, std::size_t& i) {
  if (i + 1 >= args.size()) throw CliUsageError("an option lacks its value");
  return args[++i];
}

// A whole decimal number from `first` to `last`.
int number_in(const std::wstring& text, int first, int last, const char* what) {
  // Only a single digit is accepted: "10", "-1" or "" are usage errors with the given message.
  if (text.size() == 1 && text[0] >= L'0' + first && text[0] <= L'0' + last) return text[0] - L'0';
  throw CliUsageError(what);
}
}  // namespace

bool take_list_option(const std::vector<std::wstring>& args, std::size_t& i, VerifyListOptions& options) {
  const std::wstring& a = args[i];
  if (a == L"--search") options.search = value_of(args, i);
  else if (a == L"--sort") options.sort = static_cast<SortMode>(number_in(value_of(args, i), 0, 2, "--sort takes 0, 1 or 2"));
  else if (a == L"--report") options.report = number_in(value_of(args, i), 0, 6, "--report takes a category number 0-6");
  else if (a == L"--out") options.out = value_of(args, i);
  else return false;
  return true;
}

void check_list_options(const VerifyListOptions& options, bool json) {
  // An --out without --report, or --report together with --json, is a usage error.
  if (!options.out.empty() && !options.report) throw CliUsageError("--out goes with --report");
  if (options.report && json) throw CliUsageError("--report and --json do not go together");
}

// With --sort the album list's visible ordering is used; without it the filtered albums keep the
// run's order. Both apply the search with the platform's case folding.
std::vector<std::size_t> listed_albums(const clTallydiscCommon& run, int category, const VerifyListOptions& options) {
  const AlbumListData data = album_list_data(run);
  if (options.sort) return visible_list(data, category, options.search, *options.sort, platform_search_folding());
  return filtered_albums(data, category, options.search, platform_search_folding());
}

// Expects options.report to be set; it is called only when --report was given.
int write_verify_report(const clTallydiscCommon& run, const VerifyListOptions& options) {
  const int category = *options.report;
  const std::vector<std::wstring> lines =
      report_lines(album_list_data(run), category, listed_albums(run, category, options));
  if (options.out.empty()) {
    for (const std::wstring& line : lines) out_line(line);
    return kExitOk;
  }
  // A report file that cannot be written is failed work and is reported on standard error.
  if (write_report_file(options.out, lines)) return kExitOk;
  err_line(L"Cannot write the report to " + options.out);
  return kExitFailed;
}
