// dlgCrashReport: the window of the crash reporter, the copy of the program
// that a crash starts. It says that the program stopped, links to the
// support forum and opens the folder with the dump selected.
#pragma once
#include <functional>
#include <string>

#include "toolkit/gdi_objects.h"
#include "toolkit/xbutton.h"
#include "toolkit/xvalue_list.h"
#include "toolkit/xwindow.h"

// What the report's links start; tests replace them to see what would run.
struct CrashReportLaunchers {
  // Opens an online address in the user's browser.
  std::function<void(const std::wstring& address)> open_address;
  // Starts a program with parameters and does not wait for it.
  std::function<void(const std::wstring& program, const std::wstring& parameters)> start_program;
};
// The platform's: the shell's "open", and a new process.
CrashReportLaunchers platform_crash_report_launchers();

class dlgCrashReport : public XWindow {
 public:
  explicit dlgCrashReport(std::wstring dump_path, CrashReportLaunchers launchers = platform_crash_report_launchers());
  ~dlgCrashReport() override;

  // Creates the window, visible and centred; false when the platform
  // refused it.
  bool create();
  // Runs the window's own message loop until the window is destroyed.
  void runMessageLoop();

  void OnClose() override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnPaint(HDC dc) override;
  HBRUSH GetStaticBackgroundBrush(HDC dc, HWND control) override;
  HBRUSH GetBackgroundBrush(HDC dc, HWND window) override;
  LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;
  void OnIdOk() override;

  const XValueList& valueList() const { return list_; }

 private:
  void close();
  void openDumpLocation();

  std::wstring dump_path_;
  CrashReportLaunchers launchers_;
  XBitmap background_;
  XBrush background_brush_;
  XValueList list_;
  XButton exit_;
};

// The crash reporter's whole window: registers the common controls, takes
// the program's theme, shows the report of `dump_path` and returns when the
// user has closed it. Start-up hands this to install_crash_reporting.
void show_crash_report(const std::wstring& dump_path);
