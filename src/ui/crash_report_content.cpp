/*
 * Supplies the crash report's fixed rows, Explorer's selection parameters and the window geometry.
 * All sizes are given at 96 DPI and scaled to the screen.
 */
#include "ui/crash_report_content.h"

#include "toolkit/dpi_math.h"

namespace {
int px(int px96, int dpi) { return scale_px(px96, dpi); }
}  // namespace

std::vector<CrashReportRow> crash_report_rows() {
  return {
      {std::wstring(kCrashReportCaption) + L" has stopped working", true, CrashReportLink::kNone, L""},
      {L"Something unexpected happend which led to a crash.", false, CrashReportLink::kNone, L""},
      {L"1) Report on support forum", false, CrashReportLink::kSupportForum, kSupportForumAddress},
      {L"2) Send crash dump, helping fix the issue", false, CrashReportLink::kDumpLocation, kCrashDumpLinkCaption},
  };
}

std::wstring explorer_select_parameters(const std::wstring& dump_path) {
  // The dump path is quoted so spaces survive. The leading space separates these parameters from
  // the quoted program name that the launcher puts in front.
  return L" /n, /e, /select, \"" + dump_path + L"\"";
}

CrashReportRect crash_report_window_rect(int dpi) { return {px(10, dpi), px(10, dpi), px(500, dpi), px(250, dpi)}; }

CrashReportLayout crash_report_layout(int client_width, int client_height, int dpi) {
  CrashReportLayout layout;
  // The Exit button's top sits 38 scaled pixels above the bottom. The list starts at y 16 and is
  // exit_top - 16 high, so it ends exactly at the button's top. With 96-DPI values and a 480x212
  // client, exit_top is 174, the list height is 158 and the button x is (480-120)/2 = 180.
  const int exit_top = client_height - px(38, dpi);
  layout.list = {px(10, dpi), px(16, dpi), client_width - px(20, dpi), exit_top - px(16, dpi)};
  const int button_width = px(120, dpi);
  layout.exit_button = {(client_width - button_width) / 2, exit_top, button_width, px(24, dpi)};
  return layout;
}
