/*
 * Starts an album worker's thread and builds its track checks from track-list entries.
 * StartProcess clears the check's flags, then runs the album job on an idle-priority thread. That
 * thread captures the shared check, the cache, the flag and the runner by value, so it can outlive
 * the worker.
 */
#include "verify/check_worker.h"

#include <windows.h>

#include "verify/album_job.h"

clsTrdCheckDiscInTD::clsTrdCheckDiscInTD(std::size_t index, const AlbumRecord& album)
    : album_index(index), artist(album.artist), title(album.title) {}

bool clsTrdCheckDiscInTD::StartProcess(std::shared_ptr<TDResultCacheTable> cache, bool require_two,
                                       const AlbumPassRunner& run_pass) {
  check.finished = false;
  check.has_results = false;
  check.idle = false;
  // Everything the body uses is its own or shared; nothing of `this`.
  const bool started = thread_.start(
      [shared = shared_check_, cache = std::move(cache), require_two, run_pass](XEvent stop) {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
        // Both the pass and the job's stop test read this thread's stop event.
        run_album_job(
            shared, cache, [&](const std::vector<TDTrackCheck>& tracks) { return run_pass(tracks, require_two, stop); },
            [&] { return stop.is_set(); });
      },
      kStopTimeoutMs);
  // The driver would otherwise wait forever on a check no thread will finish.
  if (!started) {
    check.finished = true;
    check.has_results = true;
  }
  return started;
}

std::vector<TDTrackCheck> tracks_from_entries(const std::vector<VerificationTrackEntry>& entries) {
  std::vector<TDTrackCheck> tracks;
  tracks.reserve(entries.size());
  for (const auto& e : entries) {
    TDTrackCheck t;
    t.length = e.length;
    t.track_number = e.track_number;
    t.file_id = static_cast<std::uint32_t>(e.file_id);
    t.file_stamp = e.file_stamp;
    t.cache_stamp = e.cache_stamp;
    t.path = e.path;
    tracks.push_back(std::move(t));
  }
  return tracks;
}
