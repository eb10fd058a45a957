/*
 * Tests the crash-dump naming rules without touching the disk, because the existence check is
 * passed in as a lambda over a set. The cases cover the crashes folder under the data folder, the
 * choice of a free dump name, the restart arguments built from a dump path, the check on the name
 * handed to the restarted copy, and how a command line becomes a crash-report request.
 */
#include "shell/crash_dump_names.h"

#include <gtest/gtest.h>

#include <set>

TEST(CrashDumpNames, FirstFreeNameGetsANumberWhileTheNameIsTaken) {
  const std::wstring folder = LR"(C:\Users\u\AppData\Roaming\Auralith\crashes)";
  EXPECT_EQ(crashes_folder(LR"(C:\Users\u\AppData\Roaming\Auralith)"), folder);

  std::set<std::wstring> taken;
  const auto exists = [&](const std::wstring& path) { return taken.count(path) > 0; };
  // 4294967295 is the largest DWORD, so the name must hold the longest possible process id in
  // full.
  const std::wstring first = choose_crash_dump_path(folder, 4294967295u, exists);
  EXPECT_EQ(first, folder + L"\\crash-4294967295.dmp");
  taken.insert(first);
  EXPECT_EQ(choose_crash_dump_path(folder, 4294967295u, exists), folder + L"\\crash-4294967295-1.dmp");
  taken.insert(folder + L"\\crash-4294967295-1.dmp");
  taken.insert(folder + L"\\crash-4294967295-3.dmp");
  // Suffixes are tried upward from 1, and the first free one is taken. With -1 and -3 both taken,
  // the choice is -2, even though a higher number is also taken.
  EXPECT_EQ(choose_crash_dump_path(folder, 4294967295u, exists), folder + L"\\crash-4294967295-2.dmp");
  EXPECT_EQ(choose_crash_dump_path(folder, 12, exists), folder + L"\\crash-12.dmp");
}

TEST(CrashDumpNames, EveryNameTakenGivesNoDumpInsteadOfSearchingForever) {
  int asked = 0;
  // Every path reports as existing, and each call is counted. The search must give up after
  // exactly kMaxCrashDumpAttempts checks and return an empty path, meaning no dump is written.
  const auto always = [&](const std::wstring&) { return ++asked > 0; };
  EXPECT_EQ(choose_crash_dump_path(L"C:\\d", 5, always), L"");
  EXPECT_EQ(asked, kMaxCrashDumpAttempts);
}

TEST(CrashDumpNames, RestartParametersCarryTheFileNameOnly) {
  EXPECT_EQ(crash_restart_parameters(LR"(C:\Data\Auralith\crashes\crash-42-1.dmp)"), L"-crashed crash-42-1.dmp");
}

TEST(CrashDumpNames, CrashReportModeOpensOnlyPlainFileNames) {
  // Only a bare file name counts as plain. A separator, a drive prefix, a colon, "..", a quote, a
  // wildcard, a tab or an empty name each make it not plain.
  const struct {
    const wchar_t* name;
    bool plain;
  } cases[] = {
      {L"crash-42.dmp", true},
      {L"crash-42-1.dmp", true},
      {L"anything else.txt", true},
      {L"", false},
      {L"..", false},
      {L"crash..dmp", false},
      {LR"(..\..\secret.txt)", false},
      {LR"(sub\crash.dmp)", false},
      {LR"(\crash-42.dmp)", false},
      {L"../crash.dmp", false},
      {L"/etc/passwd", false},
      {LR"(C:\Windows\win.ini)", false},
      {L"C:crash.dmp", false},
      {L"crash.dmp:stream", false},
      {L"a\"b.dmp", false},
      {L"a*b.dmp", false},
      {L"a\tb.dmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_plain_dump_file_name(c.name), c.plain) << c.name;
}

TEST(CrashDumpNames, CommandLineAsksForCrashReportMode) {
  const std::wstring data = LR"(C:\Data\Auralith)";
  // The mode follows from the "crashed" option alone, matched without regard to case. The dump
  // path is filled only when the option's value is a plain name, and it is then joined to the
  // crashes folder below the data folder. A missing value, or a next argument that is another
  // option, still sets the mode but leaves the path empty.
  const struct {
    const wchar_t* line;
    bool mode;
    const wchar_t* dump_path;
  } cases[] = {
      {LR"("C:\p\tallydisc.exe")", false, L""},
      {LR"("C:\p\tallydisc.exe" -crashed crash-9.dmp)", true, LR"(C:\Data\Auralith\crashes\crash-9.dmp)"},
      {LR"(C:\p\tallydisc.exe --CRASHED=crash-9-2.dmp)", true, LR"(C:\Data\Auralith\crashes\crash-9-2.dmp)"},
      {LR"(C:\p\tallydisc.exe -crashed ..\..\x.dmp)", true, L""},
      {LR"(C:\p\tallydisc.exe -crashed \crash-9.dmp)", true, L""},
      {LR"(C:\p\tallydisc.exe -crashed)", true, L""},
      {LR"(C:\p\tallydisc.exe -crashed -other x)", true, L""},
      {LR"(C:\p\tallydisc.exe -crash crash-9.dmp)", false, L""},
  };
  for (const auto& c : cases) {
    const CrashReportRequest request = read_crash_report_request(c.line, data);
    EXPECT_EQ(request.crash_report_mode, c.mode) << c.line;
    EXPECT_EQ(request.dump_path, c.dump_path) << c.line;
  }
}
