/*
 * Splits a command line into arguments by the backslash and quote rules, after the program path,
 * and reads "-name", "--name=value" and "-name value" forms into options. find_option returns the
 * value of the first option whose name matches without regard to ASCII case.
 */
#include "shell/command_line.h"

#include "base/text_convert.h"

namespace {
bool is_blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// Where the arguments start: after the program path, which is either quoted
// as a whole (no escapes: a path holds no quotes) or ends at the first blank.
std::size_t skip_program_path(std::wstring_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  // A path with no closing quote takes the whole line, leaving no arguments.
  if (i < line.size() && line[i] == L'"') {
    const std::size_t close = line.find(L'"', i + 1);
    return close == std::wstring_view::npos ? line.size() : close + 1;
  }
  while (i < line.size() && !is_blank(line[i])) ++i;
  return i;
}
}  // namespace

// 2n backslashes before a quote give n backslashes and toggle quoting; 2n+1 give n backslashes and
// a literal quote; backslashes elsewhere stay as they are. So a\\\"b yields a\"b, "x y" one
// argument x y, and "" an empty argument.
std::vector<std::wstring> split_arguments(std::wstring_view command_line) {
  std::vector<std::wstring> args;
  std::size_t i = skip_program_path(command_line);
  const std::size_t n = command_line.size();
  for (;;) {
    while (i < n && is_blank(command_line[i])) ++i;
    if (i >= n) break;
    std::wstring arg;
    bool quoted = false;
    while (i < n && (quoted || !is_blank(command_line[i]))) {
      std::size_t backslashes = 0;
      while (i < n && command_line[i] == L'\\') {
        ++backslashes;
        ++i;
      }
      if (i < n && command_line[i] == L'"') {
        arg.append(backslashes / 2, L'\\');
        if (backslashes % 2 == 1) arg += L'"';
        else quoted = !quoted;
        ++i;
      } else {
        arg.append(backslashes, L'\\');
        // After a run of backslashes the current character is left for the next pass, which either
        // appends it or ends the argument at a blank.
        if (backslashes == 0 && i < n && (quoted || !is_blank(command_line[i]))) arg += command_line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

// Arguments not starting with a dash are skipped unless an option takes them as its value. A
// following argument becomes the value only without "=" and only if it does not start with a dash;
// an empty one counts as a value. Thus -out file -v --mode=x gives out=file, v without a value and
// mode=x. Options with empty names are dropped.
std::vector<CommandLineOption> read_options(std::wstring_view command_line) {
  const std::vector<std::wstring> args = split_arguments(command_line);
  std::vector<CommandLineOption> options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::wstring_view arg = args[i];
    if (arg.empty() || arg[0] != L'-') continue;
    arg.remove_prefix(arg.size() > 1 && arg[1] == L'-' ? 2 : 1);
    CommandLineOption option;
    const std::size_t equals = arg.find(L'=');
    if (equals != std::wstring_view::npos) {
      option.name = arg.substr(0, equals);
      option.value = arg.substr(equals + 1);
    } else {
      option.name = arg;
      if (i + 1 < args.size() && (args[i + 1].empty() || args[i + 1][0] != L'-')) option.value = args[++i];
    }
    if (!option.name.empty()) options.push_back(std::move(option));
  }
  return options;
}

// Duplicates resolve to the first occurrence. The value returned may be empty.
std::optional<std::wstring> find_option(const std::vector<CommandLineOption>& options, std::wstring_view name) {
  for (const auto& option : options)
    if (equals_ascii_nocase(option.name, name)) return option.value;
  return std::nullopt;
}
