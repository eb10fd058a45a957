// scanner.exe, the stand-in library scanner. It honours the scanner's
// command line, its four named events and its shared progress block:
//   --IDs="<run id>"   names the events and the shared block
//   --OnlyReadTags     read tags and properties only; otherwise decode every
//                      file and index a file that fails as corrupted
//   --Force            rebuild the index from scratch
//   --ParentWND, --wantsettings  accepted; this scanner has no window
// It writes the library index into the data folder and ends when done or
// when the quit event is set.
//
// Two environment variables serve tests of the programs that start it (it
// inherits them from its parent):
//   TALLYDISC_SCANNER_LOG   its command line is appended to this file, one
//                           UTF-8 line per start
//   TALLYDISC_SCANNER_HOLD  once the index is written it stays running while
//                           this file exists (or until its quit event), so a
//                           test can look at a running scanner and choose
//                           when it ends
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "audio/scanner_protocol.h"
#include "base/environment_variable.h"
#include "base/file_ops.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "audio/shared_block.h"
#include "index_build.h"
#include "plugin_audio_reader.h"
#include "shell/data_folder.h"

namespace {
// How often a held scanner looks for its hold file and quit event.
constexpr DWORD kHoldPollMs = 20;

void log_command_line() {
  const std::wstring log = environment_variable(L"TALLYDISC_SCANNER_LOG");
  if (log.empty()) return;
  append_to_file(log, wide_to_utf8(GetCommandLineW()) + "\n");
}

void hold_while_asked(const std::function<bool()>& quit_requested) {
  const std::wstring hold = environment_variable(L"TALLYDISC_SCANNER_HOLD");
  if (hold.empty()) return;
  while (file_exists(hold) && !quit_requested()) Sleep(kHoldPollMs);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  log_command_line();
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const ScannerArguments args = parse_scanner_arguments(argc - 1, argv + 1);
  LocalFree(argv);
  XHandle quit;
  XSharedBlock progress;
  if (!args.run_id.empty()) {
    const ScannerObjectNames names = scanner_object_names(args.run_id);
    quit.reset(CreateEventW(nullptr, TRUE, FALSE, names.quit.c_str()));
    progress.open(names.shared_block);
  }
  ScanHooks hooks;
  hooks.progress = [&](std::uint32_t percent) { progress.write(percent); };
  hooks.quit_requested = [&] { return quit && WaitForSingleObject(quit.get(), 0) == WAIT_OBJECT_0; };

  create_data_folder();
  PluginAudioReader reader;
  const ScanOptions options{args.only_read_tags, args.force};
  switch (build_library_index(data_folder(), options, reader, hooks)) {
    case ScanResult::kWritten:
      hold_while_asked(hooks.quit_requested);
      return 0;
    case ScanResult::kQuit:
      return 0;
    case ScanResult::kWriteFailed:
      return 2;
  }
  return 0;
}
