// dlgProcessingAlbums: the modal "Processing Albums" dialog (resource 149)
// shown while a verification run works. Every 50 ms it reads the progress
// state under the progress lock: the percentage for its bar, a new status
// text, the cover of the album last checked (shown in five places from left
// to right and around again) and the run-ended flag, which ends it. Cancel
// and its close button set that flag; its minimise button asks the main
// window to minimise.
#pragma once
#include <windows.h>

#include <cstdint>

#include "covers/xplatform_image.h"
#include "toolkit/gdi_objects.h"
#include "toolkit/xbutton.h"
#include "toolkit/xprogress_bar.h"
#include "toolkit/xwindow.h"
#include "ui/pixel_geometry.h"

class dlgProcessingAlbums : public XWindow {
 public:
  dlgProcessingAlbums() = default;
  ~dlgProcessingAlbums() override;                                                         // slot 0
  void OnCreate() override;                                                                // 5
  void OnDestroy() override;                                                               // 6
  void OnPaint(HDC dc) override;                                                           // 9
  void OnTimer(std::uint64_t id, std::uintptr_t user_data) override;                       // 25
  LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;  // 28

  // Runs the dialog owned by `owner` until the run-ended flag ends it.
  INT_PTR run(HWND owner);

  // The place the next cover goes to (0-4).
  int nextCoverPlace() const { return place_; }
  HWND minimizeButton() const { return minimize_.control(); }
  HWND closeButton() const { return close_.control(); }

 private:
  // Fill, border, icon and the pending status text (which is then cleared),
  // into the background; the covers start again on it.
  void drawBackground(std::wstring& status);
  void showCover(const XPlatformImage& cover);

  XBackBuffer background_;  // without covers
  XBackBuffer canvas_;      // what the window shows
  XIcon icon_;
  XButton minimize_, close_, cancel_;
  XProgressBar bar_;
  std::uint64_t timer_ = 0;
  int last_percent_ = -1;
  int place_ = 0;
  bool minimize_clicked_ = false;
  bool close_clicked_ = false;
};
