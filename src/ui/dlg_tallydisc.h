// dlgTallydisc: the main window, a caption-less modal dialog (resource 101)
// that draws its own title bar and conducts the program's work: it starts
// the library scanner and mirrors its state, runs the verification over the
// library on a worker thread with the processing dialog in front, and then
// shows the results. It is the verification engine itself (clTallydiscCommon)
// and owns its results for the life of the process.
//
// Its code is split by purpose:
//   dlg_tallydisc.cpp        creation, closing, painting, message routing
//   dlg_tallydisc_frame.cpp  title bar, maximise and restore, dragging,
//                            placement, the screen's changes
//   dlg_tallydisc_cycle.cpp  the 250 ms work cycle: scanner, taskbar
//                            progress, processing, settings, "Rescan All"
//   dlg_tallydisc_list.cpp   the album list's place, below the row of
//                            controls, and the keys and wheel it takes
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/scanner_control.h"
#include "library/watch_folder_list.h"
#include "shell/worker_thread.h"
#include "toolkit/gdi_objects.h"
#include "toolkit/xbutton.h"
#include "toolkit/xsubclass_ctrl.h"
#include "toolkit/xwindow_no_title_bar.h"
#include "ui/album_list.h"
#include "ui/main_title_bar.h"
#include "ui/main_window_album_actions.h"
#include "ui/pixel_geometry.h"
#include "ui/taskbar_progress.h"
#include "ui/timer_gap_log.h"
#include "verify/verification_run.h"

class dlgProcessingAlbums;

class dlgTallydisc : public XWindowNoTitleBar, public XSubClassCtrl, public clTallydiscCommon {
 public:
  // Decides the theme (before any window exists); `services` are the
  // verification run's (the platform's in the program, tests pass their own
  // servers through the settings).
  explicit dlgTallydisc(VerificationServices services);
  ~dlgTallydisc() override;  // slot 0

  // Runs the window as a modal dialog without owner; returns when it closes.
  void run();

  void OnClose() override;                                                                 // 2
  void OnCommand(int id, HWND control, UINT code) override;                                // 4
  void OnCreate() override;                                                                // 5
  void OnDestroy() override;                                                               // 6
  void OnPaint(HDC dc) override;                                                           // 9 background
  void OnKeyDown(UINT key, LPARAM key_data) override;                                      // 11
  void OnLButtonDown(int x, int y, UINT msg, WPARAM keys) override;                        // 14
  void OnLButtonUp(int x, int y, UINT msg, WPARAM keys) override;                          // 16
  void OnMouseMove(int x, int y, WPARAM keys) override;                                    // 17
  void OnMouseWheel(int x, int y, int delta, WPARAM keys) override;                        // 18
  void OnMove(int x, int y) override;                                                      // 19
  void OnSize(int width, int height, UINT type) override;                                  // 23
  void OnTimer(std::uint64_t id, std::uintptr_t user_data) override;                       // 25
  HBRUSH GetStaticBackgroundBrush(HDC dc, HWND control) override;                          // 26
  HBRUSH GetBackgroundBrush(HDC dc, HWND window) override;                                 // 27
  LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;  // 28

  // The run's notifications, on the run's thread.
  void status(int percent, const std::wstring& text) override;
  void progress(int percent, const std::shared_ptr<const XPlatformImage>& cover) override;

  // The search box's keys.
  LRESULT OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

  // What tests look at.
  bool maximized() const { return maximized_; }
  const PxRect& normalRect() const { return normal_; }
  const MainTitleBar& titleBar() const { return title_bar_; }
  const XScannerControl& scanner() const { return scanner_; }
  AlbumList& albumList() { return album_list_; }
  // The processing dialog while it is shown, else null.
  HWND processingDialog() const;
  // The title area, where presses drag the window: 14 dialog units high.
  int titleAreaHeight() const;

 private:
  // Frame.
  void maximize();
  void restore();
  void toggleMaximized();
  void restorePlacement();
  void rememberNormalRect();
  PxPoint toScreen(int x, int y) const;
  void openHelpPage();

  // Work cycle.
  void launchScanner(bool force);
  void mirrorScanner(const ScannerPoll& poll);
  void applyPendingTaskbarProgress();
  void takeOverFinishedRun();
  void startProcessing();
  void runVerification(int thumbnail_size, const XEvent& stop);
  void openSettings();
  void showError(const std::wstring& text);

  // The album list's place.
  void createListArea();
  void layoutListArea(int width, int height);

  bool dark_ = false;
  XBrush background_brush_;
  MainTitleBar title_bar_;
  // What the list's buttons do; made before the list, which calls it.
  MainWindowAlbumActions album_actions_;
  AlbumList album_list_;
  // The list shows a finished run (false while a run rebuilds the results).
  bool results_shown_ = false;
  XButton rescan_;

  PxRect normal_;
  bool maximized_ = false;
  bool dragging_ = false;
  PxPoint press_, last_pointer_;
  std::uint64_t display_changed_at_ = 0;

  XScannerControl scanner_;
  // The watch folders the settings dialog shows and changes.
  WatchFolderList watch_folders_;
  TaskbarProgress taskbar_;
  std::uint64_t cycle_timer_ = 0;
  bool settings_open_ = false;
  TimerGapLog timer_gaps_;

  // Written by the run's thread, read by the timer.
  std::atomic<int> pending_taskbar_;
  std::atomic<bool> run_finished_{false};
  // The processing dialog's cover edge, 40 dialog units, fixed when a run
  // starts.
  int thumbnail_size_ = 0;
  XWorkerThread worker_;
  XEvent run_done_;
  std::wstring run_error_;
  dlgProcessingAlbums* processing_ = nullptr;
};
