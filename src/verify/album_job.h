// One album's check as a worker's thread runs it: the album pass, then the
// album verdict. Everything it reads and writes is shared with its worker,
// so that a worker which gives up waiting for it (and is destroyed) leaves
// it whole to run to its end.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "verify/album_check.h"
#include "verify/album_pass.h"
#include "verify/result_cache_table.h"

using AlbumPassCall = std::function<AlbumPassResult(const std::vector<TDTrackCheck>& tracks)>;

// On the calling thread. A pass or verdict that throws ends the album as
// failed (`failed` set, nothing stored), so that the run goes on. In every
// case finished and has-results are set last.
void run_album_job(const std::shared_ptr<TDAlbumCheck>& check, const std::shared_ptr<TDResultCacheTable>& cache,
                   const AlbumPassCall& pass, const std::function<bool()>& stop_requested);
