/*
 * Starts the program with a merged environment and finds its visible top-level windows by process
 * id. The main window is told by its title and category list, and the processing dialog by its
 * cancel button. wait_until polls while pumping this thread's messages. client_pixel reads the
 * screen, so anything covering the window changes its answer.
 */
#include "app/program_driver.h"

#include <map>

#include "toolkit/gdi_objects.h"

namespace {
constexpr wchar_t kMainTitle[] = L"Auralith Tallydisc";
constexpr int kCategoryList = 1008, kSortList = 1009, kProcessingCancel = 1016;

// The environment block: this process's variables with `extra` set over
// them, sorted as the platform expects.
std::vector<wchar_t> environment_block(const EnvironmentVariables& extra) {
  // Names compare case-insensitively, so a name in extra replaces the inherited one whatever its
  // case, and the block comes out sorted that way.
  std::map<std::wstring, std::wstring, bool (*)(const std::wstring&, const std::wstring&)> vars(
      [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
      const std::wstring entry = p;
      // Searching from index 1 splits an entry such as "=C:=C:\dir" at its second '=', giving the
      // name "=C:".
      const std::size_t eq = entry.find(L'=', 1);  // "=C:" entries start with '='
      if (eq != std::wstring::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    FreeEnvironmentStringsW(block);
  }
  for (const auto& [name, value] : extra) vars[name] = value;
  std::vector<wchar_t> out;
  for (const auto& [name, value] : vars) {
    const std::wstring entry = name + L"=" + value;
    out.insert(out.end(), entry.begin(), entry.end());
    out.push_back(L'\0');
  }
  // Each entry ends in one null; this extra null ends the block.
  out.push_back(L'\0');
  return out;
}

struct Search {
  DWORD pid;
  std::function<bool(HWND)> match;
  HWND found = nullptr;
};

BOOL CALLBACK find_window(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid || !IsWindowVisible(window) || !search->match(window)) return TRUE;
  search->found = window;
  // FALSE stops EnumWindows at the first visible match of the process; found stays null when none
  // matches.
  return FALSE;
}

HWND find(DWORD pid, std::function<bool(HWND)> match) {
  Search search{pid, std::move(match)};
  EnumWindows(&find_window, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
}  // namespace

ProgramRun::ProgramRun(const std::wstring& program, const EnvironmentVariables& variables) {
  std::vector<wchar_t> environment = environment_block(variables);
  // The quoted path is the whole command line; CreateProcessW may write into it, so a writable
  // buffer is passed.
  std::wstring command = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  started_at_ = GetTickCount64();
  // On failure process_ stays empty, so started() is false, the destructor does nothing and
  // waitForExit returns STILL_ACTIVE.
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      environment.data(), nullptr, &startup, &info))
    return;
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  pid_ = info.dwProcessId;
}

ProgramRun::~ProgramRun() {
  if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 5000);
  }
}

HWND ProgramRun::mainWindow() const {
  return find(pid_, [](HWND w) {
    wchar_t title[64] = {};
    GetWindowTextW(w, title, 64);
    return wcscmp(title, kMainTitle) == 0 && GetDlgItem(w, kCategoryList) != nullptr;
  });
}

HWND ProgramRun::processingDialog() const {
  return find(pid_, [](HWND w) { return GetDlgItem(w, kProcessingCancel) != nullptr; });
}

bool ProgramRun::listsEnabled() const {
  const HWND main = mainWindow();
  return main && IsWindowEnabled(GetDlgItem(main, kCategoryList)) && IsWindowEnabled(GetDlgItem(main, kSortList));
}

DWORD ProgramRun::waitForExit(DWORD ms) {
  if (!process_ || WaitForSingleObject(process_.get(), ms) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

bool wait_until(const std::function<bool()>& condition, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    if (condition()) return true;
    // The condition is tested before the deadline, so even with ms 0 it gets one check.
    if (GetTickCount64() > end) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
}

COLORREF client_pixel(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  const XWindowDC screen(nullptr);
  return GetPixel(screen.get(), p.x, p.y);
}
