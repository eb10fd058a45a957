// dlgProcessingIDTags: the modal "Writing Tags..." dialog (resource 200)
// shown while the tag engine writes queued requests. Every 10 ms it reads
// how many are still pending; its bar shows the share written since it
// opened, and it ends by itself once nothing is pending. It cannot be
// cancelled: every queued request is written.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/gdi_objects.h"
#include "toolkit/xprogress_bar.h"
#include "toolkit/xwindow.h"

inline constexpr wchar_t kWritingTagsText[] = L"Writing Tags...";

class dlgProcessingIDTags : public XWindow {
 public:
  // `pending` counts the requests not yet written; by default the tag
  // engine's own count, read under its lock.
  explicit dlgProcessingIDTags(std::function<std::size_t()> pending = {});
  ~dlgProcessingIDTags() override;                                // slot 0
  void OnCommand(int id, HWND control, UINT code) override;       // 4
  void OnCreate() override;                                       // 5
  void OnPaint(HDC dc) override;                                  // 9
  void OnTimer(std::uint64_t id, std::uintptr_t user_data) override;  // 25

  // Shows the dialog owned by `owner` until nothing is pending. Returns at
  // once, showing nothing, when nothing is pending; false then.
  bool run(HWND owner);

  // The percentage the bar shows (-1 before the first tick).
  int shownPercent() const { return last_percent_; }
  int iconSize() const { return icon_size_; }

 private:
  void drawBackground();

  std::function<std::size_t()> pending_;
  std::size_t total_ = 0;
  std::wstring status_;
  XBackBuffer background_;
  XIcon icon_;
  int icon_size_ = 0;
  XProgressBar bar_;
  std::uint64_t timer_ = 0;
  int last_percent_ = -1;
};
