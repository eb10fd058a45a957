// The progress of a verification run as the processing dialog shows it.
// The run's thread, the main window and the dialog share it under one
// process-wide lock, the progress lock; nothing else guards it.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "covers/xplatform_image.h"

struct ProcessingProgress {
  int percent = 0;
  // Drawn once by the dialog, which then clears it.
  std::wstring status;
  // The cover of the album last taken over, until the dialog has drawn it.
  std::shared_ptr<const XPlatformImage> cover;
  // Ends the dialog: the run's end taken over, a failed run, Cancel or the
  // dialog's close button.
  bool run_ended = false;
  // The dialog's minimise button asks the main window to minimise itself.
  bool minimize_requested = false;
};

// Holds the progress lock while it lives and gives the state.
class ProgressLock {
 public:
  ProgressLock();
  ProgressLock(const ProgressLock&) = delete;
  ProgressLock& operator=(const ProgressLock&) = delete;
  ProcessingProgress* operator->() { return &state(); }
  ProcessingProgress& state();

 private:
  std::unique_lock<std::mutex> hold_;
};
