// The album list's view in the verify command: --search and --sort filter
// and order each category with the album list's own code, and --report
// writes the report of one category as the window's export does.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/album_sort.h"
#include "verify/verification_run.h"

struct VerifyListOptions {
  std::wstring search;
  // None: the run's order.
  std::optional<SortMode> sort;
  // The category number of --report.
  std::optional<int> report;
  // --out: the report file; none: the report goes to standard output.
  std::wstring out;
};

// When args[i] is one of the options above, takes it and its value (moving
// i onto the value) and returns true. Throws CliUsageError for a missing or
// invalid value.
bool take_list_option(const std::vector<std::wstring>& args, std::size_t& i, VerifyListOptions& options);
// Throws CliUsageError for options that do not go together.
void check_list_options(const VerifyListOptions& options, bool json);

// The albums of a category as the album list shows them with the options.
std::vector<std::size_t> listed_albums(const clTallydiscCommon& run, int category, const VerifyListOptions& options);

// --report: the report of the category, UTF-16 to the --out file or UTF-8
// to standard output. Returns the exit code.
int write_verify_report(const clTallydiscCommon& run, const VerifyListOptions& options);
