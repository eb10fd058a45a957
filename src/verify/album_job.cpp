#include "verify/album_job.h"

#include "verify/album_verdict.h"

void run_album_job(const std::shared_ptr<TDAlbumCheck>& check, const std::shared_ptr<TDResultCacheTable>& cache,
                   const AlbumPassCall& pass, const std::function<bool()>& stop_requested) {
  try {
    AlbumPassResult result = pass(check->tracks);
    check->statuses = std::move(result.statuses);
    check->lines = std::move(result.lines);
    album_verdict(*check, result.average_confidence, stop_requested(), result.cannot_check_count, *cache);
  } catch (...) {
    // Whatever broke (memory, a plug-in), the album is told apart from one
    // that was checked, and the driver, which waits for these flags, goes on.
    check->failed = true;
    check->finished = true;
    check->has_results = true;
  }
}
