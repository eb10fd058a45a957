// clsTrdCheckDiscInTD: the worker that checks one album on a thread of its
// own: the album pass over every track, then the album verdict. Until it
// sets finished and has-results, only its own thread touches its check;
// after that, only the run's driver.
//
// The thread's body shares the check and the result cache instead of
// borrowing them: a body that overruns the stop time-out is abandoned, and
// the worker (and later the engine) go while it still runs.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "library/album_records.h"
#include "shell/worker_thread.h"
#include "verify/album_check.h"
#include "verify/result_cache.h"
#include "verify/album_pass.h"

// Runs the album pass over the tracks of one album on the calling thread
// (its decoder slot, disk mutex and abort test on the worker's stop event).
using AlbumPassRunner =
    std::function<AlbumPassResult(const std::vector<TDTrackCheck>& tracks, bool require_two, const XEvent& stop)>;

class clsTrdCheckDiscInTD {
 public:
  // How long destroying a worker waits for its thread.
  static constexpr DWORD kStopTimeoutMs = 5000;

  clsTrdCheckDiscInTD(std::size_t album_index, const AlbumRecord& album);
  ~clsTrdCheckDiscInTD() { thread_.stop(); }
  clsTrdCheckDiscInTD(const clsTrdCheckDiscInTD&) = delete;
  clsTrdCheckDiscInTD& operator=(const clsTrdCheckDiscInTD&) = delete;

  // Clears the flags and starts the thread at idle priority. False when no
  // thread could be started (the worker then stays finished).
  bool StartProcess(std::shared_ptr<TDResultCacheTable> cache, bool require_two, const AlbumPassRunner& run_pass);

 private:
  // Declared before the reference to it below.
  const std::shared_ptr<TDAlbumCheck> shared_check_ = std::make_shared<TDAlbumCheck>();

 public:
  TDAlbumCheck& check = *shared_check_;
  std::wstring identifiers;  // the "#"-joined identifiers whose records were read
  const std::size_t album_index;
  const std::wstring artist;
  const std::wstring title;

 private:
  XWorkerThread thread_;
};

// The worker's tracks from the entries of a track list.
std::vector<TDTrackCheck> tracks_from_entries(const std::vector<VerificationTrackEntry>& entries);
