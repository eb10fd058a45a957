/*
 * Runs the built console program with standard output on a pipe and standard error in a file, then
 * returns both texts and the exit code. The pipe is read to its end before waiting for the
 * process, so a child blocked on a full pipe cannot stall the test.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

#include "base/xfile.h"
#include "support/paths.h"

namespace {
// Reads until ReadFile fails or returns zero bytes, which happens once every writer of the pipe is
// gone.
std::string read_pipe(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  return text;
}
}  // namespace

CliRun run_cli(const std::wstring& arguments, const TempFolder& tmp) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  EXPECT_TRUE(CreatePipe(&read_end, &write_end, &inherit, 0));
  // Only the write end is passed to the child; the read end stays with the test.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  const std::wstring err_path = tmp.file(L"stderr.txt");
  // The file handle is created inheritable so the child can write its standard error there.
  HANDLE err_file = CreateFileW(err_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write_end;
  si.hStdError = err_file;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring command = L"\"" + dist_folder() + L"tallydisc-cli.exe\" " + arguments;
  PROCESS_INFORMATION pi{};
  CliRun run;
  const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  // Our copies of the write end and the error file are closed here, so the pipe reports its end
  // when the child's copy closes. Without this, read_pipe would never return.
  CloseHandle(write_end);
  CloseHandle(err_file);
  EXPECT_TRUE(started);
  if (started) {
    run.out = read_pipe(read_end);
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &run.exit_code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(read_end);
  std::string err_bytes;
  // The error file is read only after the child has ended and every handle to it is closed.
  load_whole_file(err_path, err_bytes);
  run.err = err_bytes;
  return run;
}

std::wstring quoted(const TempFolder& tmp) {
  std::wstring folder = tmp.path();
  // path() is expected to end in a backslash. That backslash is dropped so it cannot escape the
  // closing quote.
  folder.pop_back();
  return L"\"" + folder + L"\"";
}
