// tallydisc-cli: the console front end over the verification engine.
//   tallydisc-cli [--data DIR] COMMAND ARGS...   (--data may also follow COMMAND)
#include <windows.h>

#include <cwchar>
#include <exception>
#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/console_output.h"
#include "base/known_folders.h"
#include "base/text_convert.h"
#include "shell/settings_store.h"

namespace {
// The command list comes from the registry, so each registered command shows with its usage and
// summary.
void print_help() {
  out_line(L"usage: tallydisc-cli [--data DIR] COMMAND [ARGS...]");
  out_line(L"");
  out_line(L"  --data DIR   use DIR as the application-data folder (the data folder is DIR\\Auralith);");
  out_line(L"               it may stand before or after the command name");
  out_line(L"");
  out_line(L"commands:");
  for (const auto& c : cli_commands()) {
    out_line(std::wstring(L"  ") + c.name + L" " + c.usage);
    out_line(std::wstring(L"      ") + c.summary);
  }
  out_line(L"");
  out_line(L"exit codes: 0 success, 1 usage error, 2 the work could not be done");
}

const CliCommand* find_command(const std::wstring& name) {
  for (const auto& c : cli_commands())
    if (name == c.name) return &c;
  return nullptr;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The settings location is set before any command runs, so every command reads the same key.
  set_settings_location(HKEY_CURRENT_USER, kSettingsKeyPath);
  std::vector<std::wstring> args(argv + 1, argv + argc);
  std::size_t i = 0;
  // Options before the command name. The loop stops at the first argument that does not start with
  // "--", and that argument is taken as the command.
  while (i < args.size() && args[i].rfind(L"--", 0) == 0) {
    if (args[i] == L"--help") {
      print_help();
      return kExitOk;
    }
    // A trailing --data with no folder falls through to the unknown-option error, and the exit
    // code is the usage code.
    if (args[i] == L"--data" && i + 1 < args.size()) {
      set_appdata_folder_override(args[i + 1]);
      i += 2;
      continue;
    }
    err_line(L"unknown option: " + args[i]);
    return kExitUsage;
  }
  // With no command named, the help goes to standard output, but the exit code still marks a usage
  // error.
  if (i >= args.size()) {
    print_help();
    return kExitUsage;
  }
  const CliCommand* command = find_command(args[i]);
  if (!command) {
    err_line(L"unknown command: " + args[i] + L" (see --help)");
    return kExitUsage;
  }
  // Every "--data FOLDER" after the command is removed from its arguments and sets the override,
  // even one that stands between other options.
  std::vector<std::wstring> rest;
  for (std::size_t a = i + 1; a < args.size(); ++a) {
    if (args[a] != L"--data") {
      rest.push_back(args[a]);
      continue;
    }
    if (a + 1 == args.size()) {
      err_line(L"--data needs a folder");
      err_line(std::wstring(L"usage: tallydisc-cli ") + command->name + L" " + command->usage);
      return kExitUsage;
    }
    set_appdata_folder_override(args[++a]);
  }
  // Usage errors are caught first and add the command's usage line with the usage exit code; any
  // other std::exception counts as failed work.
  try {
    return command->run(rest);
  } catch (const CliUsageError& e) {
    err_line(utf8_to_wide(e.what()));
    err_line(std::wstring(L"usage: tallydisc-cli ") + command->name + L" " + command->usage);
    return kExitUsage;
  } catch (const std::exception& e) {
    err_line(utf8_to_wide(e.what()));
    return kExitFailed;
  }
}
