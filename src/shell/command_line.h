// The program's command-line reader. Options follow the program path; each
// is a name after one or two dashes with its value either after "=" in the
// same argument or as the next argument when that does not begin with "-".
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CommandLineOption {
  std::wstring name;
  std::wstring value;  // empty when the option has none
};

// The arguments after the program path (quoted or not). Arguments are split
// at blanks; double quotes group, and backslashes count only before a quote
// (2n of them give n and a grouping quote, 2n+1 give n and a literal quote).
std::vector<std::wstring> split_arguments(std::wstring_view command_line);

// The options of a whole command line, in their order. Arguments that are
// neither an option nor an option's value are skipped.
std::vector<CommandLineOption> read_options(std::wstring_view command_line);

// The value of the first option called `name` (ASCII case folded); empty
// when the option is absent.
std::optional<std::wstring> find_option(const std::vector<CommandLineOption>& options, std::wstring_view name);
