/*
 * Runs a track pass for one album on a shared check and records the verdict on it, with a cache
 * entry for each track. A pass that throws, whatever it throws, still leaves the check finished,
 * marked failed and holding results, with no cache entries; harvest then files the album as
 * cannot-check. The last case shows that the job keeps the check and cache alive after the owner
 * drops them.
 */
#include "verify/album_job.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "album_fixtures.h"
#include "verify/harvest.h"
#include "verify/verdict_texts.h"

namespace {
std::wstring verified_line(int n) {
  // The verified line expected for track n.
  return L"Track " + std::to_wstring(n) + L": Tallydisc Verified Confidence 5, Pressing Offset +0 [TDv2 CRC 00000001]";
}

// Two accurate tracks of confidence 5.
AlbumPassResult accurate_pass(const std::vector<TDTrackCheck>& tracks) {
  // One accurate status and one verified line per track, in the tracks' order.
  AlbumPassResult r;
  for (const auto& t : tracks) {
    r.statuses.push_back(track_status::kAccurate);
    r.lines.push_back(verified_line(t.track_number));
  }
  r.average_confidence = 5;
  return r;
}

std::shared_ptr<TDAlbumCheck> two_track_check() {
  auto check = std::make_shared<TDAlbumCheck>();
  fill_tracks(*check, 2);
  // Cleared so that the test can see the job set it.
  check->finished = false;
  return check;
}
}  // namespace

TEST(AlbumJob, PassThenVerdictOnTheSharedCheck) {
  const auto check = two_track_check();
  const auto cache = std::make_shared<TDResultCacheTable>();
  // The stop predicate never asks to stop.
  run_album_job(check, cache, accurate_pass, [] { return false; });
  EXPECT_FALSE(check->failed);
  EXPECT_TRUE(check->finished);
  EXPECT_TRUE(check->has_results);
  EXPECT_EQ(check->lines, (std::vector<std::wstring>{verified_line(1), verified_line(2)}));
  // One cache entry per track.
  EXPECT_EQ(cache->size(), 2u);
}

TEST(AlbumJob, CheckThatThrowsEndsAsAFailureTheDriverSees) {
  const struct {
    const char* name;
    AlbumPassCall pass;
  } cases[] = {
      {"pass throws", [](const std::vector<TDTrackCheck>&) -> AlbumPassResult { throw std::runtime_error("x"); }},
      {"out of memory", [](const std::vector<TDTrackCheck>&) -> AlbumPassResult { throw std::bad_alloc(); }},
      {"not even an exception", [](const std::vector<TDTrackCheck>&) -> AlbumPassResult { throw 42; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto check = two_track_check();
    const auto cache = std::make_shared<TDResultCacheTable>();
    run_album_job(check, cache, c.pass, [] { return false; });
    EXPECT_TRUE(check->failed);
    EXPECT_TRUE(check->finished);
    EXPECT_TRUE(check->has_results);
    EXPECT_EQ(cache->size(), 0u);

    AlbumRecord album = make_album(2);
    // A stale line from an earlier run, which harvest has to clear.
    album.lines = {L"from an earlier run"};
    TDAlbumLists lists;
    // Harvests the album as index 3; a failed check goes into cannot-check with the check-failed
    // message, and not into not-present.
    harvest(*check, 3, album, lists);
    EXPECT_EQ(album.message, verdict_text::kCheckFailed);
    EXPECT_TRUE(album.lines.empty());
    EXPECT_TRUE(lists.cannot_check.contains(3));
    EXPECT_FALSE(lists.not_present.contains(3));
  }
}

// The owner gives up waiting and lets go of the check and the cache while
// the pass is still running (a decoder stuck in a read); the job finishes
// on what it shares. Under AddressSanitizer a borrowed check or cache
// would be a use after free here.
TEST(AlbumJob, OwnerMayGoWhileTheJobStillRuns) {
  std::mutex lock;
  std::condition_variable changed;
  bool running = false;
  bool released = false;
  auto check = two_track_check();
  auto cache = std::make_shared<TDResultCacheTable>();
  const std::weak_ptr<TDAlbumCheck> watched = check;
  bool stopped = false;
  // The thread holds its own copies of check and cache, which is why the resets below cannot free
  // them.
  std::thread body([&, check, cache] {
    run_album_job(
        check, cache,
        [&](const std::vector<TDTrackCheck>& tracks) {
          // The pass tells the main thread it has started, then blocks until it is released.
          std::unique_lock<std::mutex> hold(lock);
          running = true;
          changed.notify_all();
          changed.wait(hold, [&] { return released; });
          return accurate_pass(tracks);
        },
        [&] { return stopped; });
  });
  {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return running; });
    stopped = true;  // the owner's stop, which the pass does not see
  }
  // The owner drops its references while the pass is blocked; watched shows whether the check is
  // still alive.
  check.reset();
  cache.reset();
  EXPECT_FALSE(watched.expired()) << "the running job keeps what it works on";
  {
    std::lock_guard<std::mutex> hold(lock);
    // Releases the pass. After the join, the thread's copies are gone and the check expires.
    released = true;
  }
  changed.notify_all();
  body.join();
  EXPECT_TRUE(watched.expired()) << "and lets it go when it ends";
}
