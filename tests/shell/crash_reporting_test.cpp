// Crash reporting end to end: crash_probe.exe installs crash reporting and
// crashes; the tests read the dump it leaves and follow the copy it starts.
#include "shell/crash_reporting.h"

#include <windows.h>
#include <dbghelp.h>

#include <gtest/gtest.h>

#include <sstream>

#include "base/file_ops.h"
#include "base/text_convert.h"
#include "base/win_handles.h"
#include "base/xfile.h"
#include "minidump_file.h"
#include "shell/platform_theme.h"
#include "support/window_capture.h"
#include "support/temp_folder.h"

namespace {
// Every wait on the probe, its notes or its window is bounded by this value, so a stuck child
// fails the test instead of hanging the run.
constexpr DWORD kHangGuardMs = 60000;  // only against a hang, never a timing check

// The probe is looked for next to this test's executable: the module path is cut after its last
// backslash, and the probe's file name is appended.
std::wstring probe_path() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  return path.substr(0, path.rfind(L'\\') + 1) + L"crash_probe.exe";
}

// The process and thread handles are owned by XHandle. pid stays 0, and both handles stay empty,
// when the start fails.
struct Probe {
  XHandle process;
  XHandle thread;
  DWORD pid = 0;
};

// Starts the probe with the test's folder as its application-data folder.
Probe start_probe(const TempFolder& tmp, const std::wstring& args, DWORD creation_flags = 0) {
  std::wstring data = tmp.path();
  data.pop_back();  // a trailing backslash would escape the closing quote
  // The data folder is quoted so that spaces in it survive. The probe reads it back with
  // find_option and builds its data folder inside it.
  std::wstring command = L"\"" + probe_path() + L"\" --data \"" + data + L"\" " + args;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  Probe probe;
  // creation_flags lets a test start the probe suspended, or with this process as its debugger.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, creation_flags, nullptr,
                      nullptr, &si, &pi)) {
    // On failure the empty Probe is still returned, and callers stop on
    // ASSERT_TRUE(probe.process).
    ADD_FAILURE() << "cannot start the probe: " << GetLastError();
    return probe;
  }
  probe.process.reset(pi.hProcess);
  probe.thread.reset(pi.hThread);
  probe.pid = pi.dwProcessId;
  return probe;
}

DWORD wait_for_exit(HANDLE process) {
  EXPECT_EQ(WaitForSingleObject(process, kHangGuardMs), WAIT_OBJECT_0) << "the process did not end";
  // 12345 is left only if GetExitCodeProcess fails, so a failed read never passes as exit code 0
  // or 7.
  DWORD code = 12345;
  GetExitCodeProcess(process, &code);
  return code;
}

// The probe's data folder is "Auralith" inside the folder given as --data. crashes_of ends in a
// backslash so that file names can be appended directly.
std::wstring data_folder_of(const TempFolder& tmp) { return tmp.path() + L"Auralith"; }
std::wstring crashes_of(const TempFolder& tmp) { return data_folder_of(tmp) + L"\\crashes\\"; }

// The notes file is reread whole on every call, because both the crashing copy and the restarted
// copy append to it. The bytes are split on newlines and converted from UTF-8.
std::vector<std::wstring> notes(const TempFolder& tmp) {
  std::string bytes;
  load_whole_file(data_folder_of(tmp) + L"\\probe-notes.txt", bytes);
  std::vector<std::wstring> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(utf8_to_wide(line));
  return lines;
}

bool has_note(const TempFolder& tmp, const std::wstring& line) {
  for (const auto& n : notes(tmp))
    if (n == line) return true;
  return false;
}

// The restarted copy's pid, from its "report" note (0 when none came).
DWORD wait_for_report(const TempFolder& tmp, const std::wstring& dump_path) {
  // Polls every 50 ms up to the timeout, scanning every note each pass, because the reporter
  // writes its note at an unknown time.
  for (DWORD waited = 0; waited < kHangGuardMs; waited += 50) {
    for (const auto& n : notes(tmp)) {
      std::wistringstream in(n);
      std::wstring word, path;
      DWORD pid = 0;
      in >> word >> pid;
      // The dump path is the rest of the line after the pid, with leading whitespace dropped, so a
      // path that contains spaces is kept whole.
      std::getline(in >> std::ws, path);
      if (word == L"report" && path == dump_path) return pid;
    }
    Sleep(50);
  }
  return 0;
}

struct WindowSearch {
  DWORD pid;
  HWND found;
};

// The crash report window of process `pid`, once it shows.
HWND wait_for_report_window(DWORD pid) {
  // EnumWindows visits the top-level windows. The callback returns FALSE to stop at the first
  // match.
  for (DWORD waited = 0; waited < kHangGuardMs; waited += 50) {
    WindowSearch search{pid, nullptr};
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
          auto* s = reinterpret_cast<WindowSearch*>(lp);
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          wchar_t title[64] = {};
          GetWindowTextW(w, title, 64);
          // A window counts only if it belongs to the given pid, is visible and carries the
          // report's title, so other windows of the same process are passed over.
          if (owner == s->pid && IsWindowVisible(w) && std::wstring(title) == L"Auralith: Tallydisc") s->found = w;
          return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(50);
  }
  return nullptr;
}

// The reporter shows its window until "Exit" is pressed, then ends with
// exit code 0.
void expect_report_window_until_exit(DWORD pid, const wchar_t* screenshot) {
  // Opening fails once the reporter has already ended, and the assertion then reports that.
  XHandle reporter(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  ASSERT_TRUE(reporter) << "the reporter ended before its window was closed";
  const HWND window = wait_for_report_window(pid);
  // The reporter is ended before the assertion below returns, so a missing window does not leave a
  // process running.
  if (window == nullptr) TerminateProcess(reporter.get(), 1);
  ASSERT_NE(window, nullptr) << "no crash report window";
  // A zero-timeout wait confirms that the reporter is still running while its window shows.
  EXPECT_EQ(WaitForSingleObject(reporter.get(), 0), WAIT_TIMEOUT);
  if (screenshot) {
    Sleep(200);  // its first paint
    EXPECT_TRUE(save_screenshot(window, screenshot));
  }
  const HWND exit = GetDlgItem(window, IDOK);
  EXPECT_NE(exit, nullptr);
  // What the button sends its window when clicked.
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(exit));
  EXPECT_EQ(wait_for_exit(reporter.get()), 0u);
  TerminateProcess(reporter.get(), 1);  // only one that failed the line above is still there
}

void expect_valid_dump(const std::wstring& path, DWORD exception_code) {
  // The dump must parse, and it must carry the exception, thread-list and module-list streams.
  const MinidumpFile dump = read_minidump(read_file_bytes(path));
  ASSERT_TRUE(dump.valid) << "not a minidump: " << wide_to_utf8(path);
  for (const MINIDUMP_STREAM_TYPE stream : {ExceptionStream, ThreadListStream, ModuleListStream})
    EXPECT_TRUE(dump.streams.count(stream)) << "stream " << stream << " missing";
  // The compatibility layer's dump writer ignores the unloaded-modules flag.
  if (!read_theme_platform_facts().on_compatibility_layer) {
    EXPECT_TRUE(dump.streams.count(UnloadedModuleListStream)) << "no list of unloaded modules";
  }
  EXPECT_EQ(dump.crash_code, exception_code);
  // The thread id recorded with the exception must be one of the threads listed in the dump.
  EXPECT_NE(std::find(dump.threads.begin(), dump.threads.end(), dump.crash_thread), dump.threads.end())
      << "the exception's thread is not among the dump's threads";
  // Module names are matched on their last 15 characters, the length of "crash_probe.exe", with
  // ASCII case ignored, so the folder part of the path does not matter.
  bool probe_listed = false;
  for (const auto& module : dump.modules)
    probe_listed |= module.size() >= 15 && equals_ascii_nocase(module.substr(module.size() - 15), L"crash_probe.exe");
  EXPECT_TRUE(probe_listed) << "the program is not in the module list";
}
}  // namespace

TEST(CrashReporting, CrashWritesADumpAndStartsTheReporterWithItsName) {
  const struct {
    const wchar_t* kind;
    DWORD code;
  } crashes[] = {{L"access", EXCEPTION_ACCESS_VIOLATION}, {L"stack", EXCEPTION_STACK_OVERFLOW}};
  for (const auto& crash : crashes) {
    SCOPED_TRACE(wide_to_utf8(crash.kind));
    TempFolder tmp;
    // Each crash kind gets its own temp folder, so dumps and notes from the two runs never mix.
    Probe probe = start_probe(tmp, std::wstring(L"--crash ") + crash.kind);
    ASSERT_TRUE(probe.process);
    // The crashing copy is expected to end with exit code 0 once it has written the dump and
    // started the reporter.
    EXPECT_EQ(wait_for_exit(probe.process.get()), 0u);

    // With no earlier dump present, the name is crash-<pid>.dmp with no suffix.
    const std::wstring name = L"crash-" + std::to_wstring(probe.pid) + L".dmp";
    const std::wstring dump_path = crashes_of(tmp) + name;
    ASSERT_TRUE(file_exists(dump_path));
    expect_valid_dump(dump_path, crash.code);

    const DWORD reporter = wait_for_report(tmp, dump_path);
    ASSERT_NE(reporter, 0u) << "no crash report was shown";
    // Only the access-violation run saves a screenshot of the report window.
    expect_report_window_until_exit(reporter, crash.code == EXCEPTION_ACCESS_VIOLATION ? L"crash-reporter" : nullptr);
    // The reporter's own start note must show that it was started with the probe's quoted path,
    // then -crashed and the bare file name.
    EXPECT_TRUE(has_note(tmp, L"start " + std::to_wstring(reporter) + L" \"" + probe_path() + L"\" -crashed " + name));
    EXPECT_FALSE(has_note(tmp, L"main " + std::to_wstring(reporter))) << "the reporter went on to the main window";
    // Exactly one entry in the crashes folder shows that the reporter started in crash-report mode
    // and wrote no dump of its own.
    EXPECT_EQ(count_folder_entries(crashes_of(tmp)), 1u) << "the reporter must not write dumps of its own";
  }
}

TEST(CrashReporting, TakenDumpNameGetsTheNextNumber) {
  TempFolder tmp;
  // The probe is started suspended, so that the earlier dump can be placed under its pid before it
  // runs.
  Probe probe = start_probe(tmp, L"--crash access", CREATE_SUSPENDED);
  ASSERT_TRUE(probe.process);
  // An earlier process with the same id left its dump.
  const std::wstring first = crashes_of(tmp) + L"crash-" + std::to_wstring(probe.pid) + L".dmp";
  ASSERT_TRUE(create_directory_tree(crashes_of(tmp)));
  // The crashes-folder prefix is cut from the full path, because tmp.write takes paths relative to
  // the temp folder.
  tmp.write(L"Auralith\\crashes\\" + first.substr(crashes_of(tmp).size()), "earlier dump");
  ResumeThread(probe.thread.get());
  EXPECT_EQ(wait_for_exit(probe.process.get()), 0u);

  const std::wstring second = crashes_of(tmp) + L"crash-" + std::to_wstring(probe.pid) + L"-1.dmp";
  // The earlier file must be left untouched, while the new dump takes the -1 suffix.
  EXPECT_EQ(read_file_bytes(first), "earlier dump");
  expect_valid_dump(second, EXCEPTION_ACCESS_VIOLATION);
  const DWORD reporter = wait_for_report(tmp, second);
  ASSERT_NE(reporter, 0u);
  EXPECT_TRUE(has_note(tmp, L"start " + std::to_wstring(reporter) + L" \"" + probe_path() + L"\" -crashed crash-" +
                                std::to_wstring(probe.pid) + L"-1.dmp"));
  expect_report_window_until_exit(reporter, nullptr);
}

TEST(CrashReporting, ReinstalledFilterWritesTheDump) {
  TempFolder tmp;
  // With --reinstall, the probe clears the unhandled-exception filter and then calls
  // reinstall_crash_filter before it crashes, so the dump proves that the second install works.
  Probe probe = start_probe(tmp, L"--reinstall --crash access");
  ASSERT_TRUE(probe.process);
  EXPECT_EQ(wait_for_exit(probe.process.get()), 0u);
  const std::wstring dump = crashes_of(tmp) + L"crash-" + std::to_wstring(probe.pid) + L".dmp";
  expect_valid_dump(dump, EXCEPTION_ACCESS_VIOLATION);
  const DWORD reporter = wait_for_report(tmp, dump);
  ASSERT_NE(reporter, 0u);
  expect_report_window_until_exit(reporter, nullptr);
}

TEST(CrashReporting, ReporterWithoutAPlainExistingDumpEndsSilently) {
  TempFolder tmp;
  ASSERT_TRUE(create_directory_tree(crashes_of(tmp) + L"sub"));
  ASSERT_TRUE(create_directory_tree(crashes_of(tmp) + L"folder.dmp"));
  tmp.write(L"Auralith\\outside.dmp", "x");
  tmp.write(L"Auralith\\crashes\\sub\\inside.dmp", "x");
  const std::wstring absolute = data_folder_of(tmp) + L"\\outside.dmp";
  const wchar_t* const names[] = {
      L"crash-1.dmp",          // missing
      L"folder.dmp",           // a folder, not a dump
      L"..\\outside.dmp",      // exists outside the crashes folder
      L"../outside.dmp",
      L"sub\\inside.dmp",      // exists, but below a folder
      L"\\..\\outside.dmp",
      absolute.c_str(),
  };
  for (const wchar_t* name : names) {
    SCOPED_TRACE(wide_to_utf8(name));
    // Each name is passed quoted after -crashed, so names that hold separators or spaces reach the
    // probe as a single argument.
    Probe probe = start_probe(tmp, std::wstring(L"-crashed \"") + name + L"\"");
    ASSERT_TRUE(probe.process);
    EXPECT_EQ(wait_for_exit(probe.process.get()), 0u);
    const std::wstring pid = std::to_wstring(probe.pid);
    bool started = false;
    for (const auto& n : notes(tmp)) {
      // rfind with a start position of 0 can only match at the start, so this tests whether the
      // note begins with the prefix.
      started |= n.rfind(L"start " + pid + L" ", 0) == 0;
      EXPECT_NE(n.rfind(L"report " + pid + L" ", 0), 0u) << "a report was shown";
      EXPECT_NE(n, L"main " + pid) << "start-up went on to the main window";
    }
    EXPECT_TRUE(started);
  }
}

TEST(CrashReporting, CrashUnderADebuggerIsLeftToTheDebugger) {
  TempFolder tmp;
  // DEBUG_ONLY_THIS_PROCESS makes this test the debugger of the probe alone. Every event must be
  // answered with ContinueDebugEvent, or the probe stays stopped.
  Probe probe = start_probe(tmp, L"--crash access", DEBUG_ONLY_THIS_PROCESS);
  ASSERT_TRUE(probe.process);
  // This test is the debugger: it passes every exception on, and ends the
  // probe when the access violation comes back unhandled.
  bool unhandled_reached_debugger = false;
  for (bool ended = false; !ended;) {
    DEBUG_EVENT event{};
    ASSERT_TRUE(WaitForDebugEvent(&event, kHangGuardMs)) << "the probe hangs under the debugger";
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        // The image file handles passed in these events belong to the debugger, so they are closed
        // here to keep them from leaking.
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXCEPTION_DEBUG_EVENT: {
        const auto& exception = event.u.Exception;
        // The breakpoint raised for an attached debugger is continued as handled, so the probe
        // runs on.
        if (exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) break;
        // DBG_EXCEPTION_NOT_HANDLED hands each other exception back to the probe's own handlers. A
        // second-chance access violation means none of them handled it.
        status = DBG_EXCEPTION_NOT_HANDLED;
        if (exception.ExceptionRecord.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && !exception.dwFirstChance) {
          unhandled_reached_debugger = true;
          TerminateProcess(probe.process.get(), 7);
        }
        break;
      }
      case EXIT_PROCESS_DEBUG_EVENT:
        ended = true;
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
  }
  EXPECT_TRUE(unhandled_reached_debugger);
  // Exit code 7 shows that the probe was ended by this test's TerminateProcess and not by its own
  // crash handling.
  EXPECT_EQ(wait_for_exit(probe.process.get()), 7u);
  // No dump, and so no second copy either: the restart follows the dump.
  EXPECT_EQ(count_folder_entries(crashes_of(tmp)), 0u) << "a dump was written";
}
