// What the crash report window shows and where: its texts, the rows of its
// value list, the folder view's parameters and the layout in pixels.
#pragma once
#include <string>
#include <vector>

inline constexpr wchar_t kCrashReportCaption[] = L"Auralith: Tallydisc";
// The support forum on the product's support site.
inline constexpr wchar_t kSupportForumAddress[] = L"https://support.auralith.example/forum";
inline constexpr wchar_t kCrashDumpLinkCaption[] = L"Crash Dump Location";
inline constexpr wchar_t kCrashReportFontFace[] = L"Tahoma";
inline constexpr int kCrashReportFontPx = 15;  // at 96 DPI

// One row of the report: its text and, for the last two, a link.
enum class CrashReportLink { kNone, kSupportForum, kDumpLocation };
struct CrashReportRow {
  std::wstring text;
  bool heading = false;
  CrashReportLink link = CrashReportLink::kNone;
  std::wstring link_caption;
};
std::vector<CrashReportRow> crash_report_rows();

// Explorer's parameters that open the crashes folder with the dump selected.
std::wstring explorer_select_parameters(const std::wstring& dump_path);

struct CrashReportRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const CrashReportRect&) const = default;
};
// The window's place and size at creation (before it is centred).
CrashReportRect crash_report_window_rect(int dpi);
// The value list and the "Exit" button in a client area of the given size.
struct CrashReportLayout {
  CrashReportRect list;
  CrashReportRect exit_button;
};
CrashReportLayout crash_report_layout(int client_width, int client_height, int dpi);
