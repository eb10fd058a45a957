// The main window's work cycle, driven by its 250 ms timer: the scanner
// runs and is mirrored onto the window and the taskbar; when it ends the
// verification run starts on a worker thread behind the processing dialog;
// its end fills the album list. "Rescan All" and the settings start the
// cycle again.
#include <algorithm>

#include "audio/program_folder.h"
#include "base/exceptions.h"
#include "base/text_convert.h"
#include "covers/cover_fit.h"
#include "resources/resource_ids.h"
#include "shell/data_folder.h"
#include "toolkit/dark_message_box.h"
#include "toolkit/screen_dpi.h"
#include "ui/dlg_processing_albums.h"
#include "ui/dlg_tallydisc.h"
#include "ui/processing_progress.h"
#include "ui/run_list_data.h"
#include "ui/dlg_settings_run.h"
#include "ui/taskbar_progress_rules.h"
#include "verify/cache_lines.h"

namespace {
constexpr DWORD kRunStopTimeoutMs = 10000;
// A changed screen is refitted once it has settled.
constexpr std::uint64_t kDisplaySettleMs = 5000;
// The processing dialog's covers: 40 dialog units.
constexpr int kProcessingCoverDlu = 40;
constexpr int kRescanButtonCode = 0;
constexpr wchar_t kErrorCaption[] = L"Auralith";
constexpr wchar_t kProcessingText[] = L"Processing Albums";
// What a run that failed without a message of its own says.
constexpr wchar_t kUnknownRunError[] = L"The verification stopped on an unexpected error.";
}  // namespace

HWND dlgTallydisc::processingDialog() const { return processing_ ? processing_->hwnd() : nullptr; }

void dlgTallydisc::showError(const std::wstring& text) {
  themed_message_box(hwnd(), text, kErrorCaption, MB_OK | MB_ICONERROR);
}

void dlgTallydisc::launchScanner(bool force) {
  if (!scanner_.launch_scanner(force, hwnd())) showError(scanner_launch_error_text(scanner_.last_error()));
}

void dlgTallydisc::OnTimer(std::uint64_t id, std::uintptr_t) {
  if (id != cycle_timer_) {
    handled_ = false;
    return;
  }
  timer_gaps_.tick();
  const std::uint64_t now = GetTickCount64();
  album_list_.cycleTick(now);
  if (display_changed_at_ != 0 && now - display_changed_at_ > kDisplaySettleMs) {
    display_changed_at_ = 0;
    maximize();
  }
  if (scanner_.take_settings_click()) openSettings();
  if (scanner_.running()) {
    const ScannerPoll poll = scanner_.poll();
    if (poll.ended) startProcessing();
    mirrorScanner(poll);
  }
  applyPendingTaskbarProgress();
  if (run_finished_.exchange(false)) takeOverFinishedRun();
  bool minimize = false;
  {
    ProgressLock progress;
    minimize = std::exchange(progress->minimize_requested, false);
  }
  if (minimize && !IsIconic(hwnd())) ShowWindow(hwnd(), SW_MINIMIZE);
}

void dlgTallydisc::mirrorScanner(const ScannerPoll& poll) {
  const bool minimized = IsIconic(hwnd()) != FALSE;
  if (poll.minimized && !minimized) ShowWindow(hwnd(), SW_MINIMIZE);
  else if (!poll.minimized && minimized) ShowWindow(hwnd(), SW_RESTORE);
  if (poll.paused) taskbar_.setState(*poll.paused ? TBPF_PAUSED : TBPF_NORMAL);
  if (poll.percent) taskbar_.setValue(*poll.percent, 100);
}

void dlgTallydisc::applyPendingTaskbarProgress() {
  const TaskbarUpdate update = taskbar_update(pending_taskbar_.exchange(kTaskbarNothingPending));
  switch (update.kind) {
    case TaskbarUpdate::Kind::None: break;
    case TaskbarUpdate::Kind::Remove: taskbar_.setState(TBPF_NOPROGRESS); break;
    case TaskbarUpdate::Kind::Value: taskbar_.setValue(update.value, 100); break;
  }
}

void dlgTallydisc::takeOverFinishedRun() {
  results_shown_ = true;
  album_list_.showRun(album_list_data(*this), ignored_keys, data_file_path(kIgnoredAlbumsFileName), program_folder());
  ProgressLock progress;
  progress->run_ended = true;
}

void dlgTallydisc::startProcessing() {
  thumbnail_size_ = dlu_x(hwnd(), kProcessingCoverDlu);
  {
    ProgressLock progress;
    progress->run_ended = false;
    progress->percent = 0;
    progress->status = kProcessingText;
  }
  run_error_.clear();
  run_done_.reset();
  // The run rebuilds the records the rows show: the list lets go of them
  // until the run is over.
  results_shown_ = false;
  album_list_.releaseRun();
  const int list_thumbnail = album_list_.coverEdge();
  timer_gaps_.runStarted();
  if (!worker_.start([this, list_thumbnail](XEvent stop) { runVerification(list_thumbnail, stop); },
                     kRunStopTimeoutMs)) {
    run_done_.set();
    run_error_ = L"The verification could not be started.";
    ProgressLock progress;
    progress->run_ended = true;
  }

  title_bar_.showButtons(false);
  {
    dlgProcessingAlbums dialog;
    processing_ = &dialog;
    dialog.run(hwnd());
    processing_ = nullptr;
  }
  title_bar_.showButtons(true);

  // The dialog ended: by the run's end, its failure, Cancel or its close
  // button. A run still working is stopped and waited for, so no thread
  // touches the results once the window goes on with them.
  if (HANDLE stop = worker_.stop_event()) SetEvent(stop);
  WaitForSingleObject(run_done_.get(), INFINITE);
  worker_.stop();
  timer_gaps_.runEnded();
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  if (!run_error_.empty()) {
    showError(run_error_);
    OnClose();
  }
}

void dlgTallydisc::runVerification(int thumbnail_size, const XEvent& stop) {
  try {
    Run(thumbnail_size, stop);
    pending_taskbar_ = kTaskbarRemove;
    run_finished_ = true;
  } catch (const exception_user_abort&) {
    // Cancelled: nothing to say and nothing of it kept.
    discard_cache_changes();
  } catch (const std::exception& e) {
    run_error_ = utf8_to_wide(e.what());
    if (run_error_.empty()) run_error_ = kUnknownRunError;
  } catch (...) {
    run_error_ = kUnknownRunError;
  }
  if (!run_error_.empty()) {
    ProgressLock progress;
    progress->run_ended = true;
  }
  run_done_.set();
}

void dlgTallydisc::status(int percent, const std::wstring& text) {
  ProgressLock progress;
  progress->percent = percent;
  if (!text.empty()) progress->status = text;
}

void dlgTallydisc::progress(int percent, const std::shared_ptr<const XPlatformImage>& cover) {
  // Scaled here, on the run's thread, so the dialog only draws. A cover
  // that is not square keeps its proportions inside the square.
  std::shared_ptr<const XPlatformImage> shown = cover;
  if (cover && thumbnail_size_ > 0) {
    const PictureSize size{cover->width(), cover->height()};
    const PictureSize fitted = exact_fit(size, {thumbnail_size_, thumbnail_size_});
    if (!(fitted == size)) shown = cover->scaled(fitted.width, fitted.height);
  }
  {
    ProgressLock lock;
    lock->percent = percent;
    lock->cover = std::move(shown);
  }
  pending_taskbar_ = percent;
}

void dlgTallydisc::OnCommand(int id, HWND, UINT code) {
  if (id == IDC_RESCAN && code == kRescanButtonCode && !scanner_.running()) launchScanner(true);
}

void dlgTallydisc::openSettings() {
  scanner_.take_settings_click();
  if (settings_open_) return;
  settings_open_ = true;
  // The list as it is now: the scanner may have changed it meanwhile.
  watch_folders_.load();
  const SettingsDialogFlags flags = run_settings_dialog(hwnd(), watch_folders_);
  if (flags.clear_results) result_cache.clear();
  if (flags.restart_scanner && !scanner_.restart(hwnd())) showError(scanner_launch_error_text(scanner_.last_error()));
  settings_open_ = false;
  settings = read_run_settings();
}
