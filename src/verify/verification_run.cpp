/*
 * Runs one verification over the library. Run resets its state, reads settings, ignored albums,
 * both caches and the index, groups the albums and picks the eligible ones, then sends them out in
 * batches. check_batch fills answers from the lookup cache and the service and stores new answers;
 * run_pool then starts workers through set_up_worker and harvests finished ones. Albums reported
 * through harvest, not_in_database or a failed batch go through count_processed, which drives the
 * progress notification. A stop raises exception_user_abort, and the caches are then saved only by
 * the destructor.
 */
#include "verify/verification_run.h"

#include <windows.h>

#include <algorithm>
#include <thread>

#include "library/album_grouping.h"
#include "base/exceptions.h"
#include "base/split_text.h"
#include "base/throttled_check.h"
#include "shell/settings_store.h"
#include "verify/cache_lines.h"
#include "verify/disc_identifier.h"
#include "verify/eligibility.h"
#include "verify/harvest.h"
#include "verify/ignored_albums.h"
#include "verify/lookup_answer.h"
#include "verify/quick_paths.h"
#include "verify/toc_key.h"

namespace {
constexpr wchar_t kCheckingText[] = L"Checking with Tallydisc";
constexpr wchar_t kUnableToMatchLengths[] = L"Cannot Check: Unable to Match Track Lengths";
constexpr wchar_t kNotLossless[] = L"Cannot Check: Not Lossless CD Quality";
constexpr wchar_t kDifferentLength[] = L"Cannot Check: Track Different Length Than CD Original";
constexpr wchar_t kIncomplete[] = L"Cannot Check: Incomplete Album";
constexpr wchar_t kUnableToConnect[] = L"Cannot Check: Unable to Connect to Tallydisc";
constexpr wchar_t kNotInDatabase[] = L"Cannot Check: Not In Tallydisc ";

// A backslash is added only when the folder is non-empty and lacks one: C:\data with x.bin gives
// C:\data\x.bin, and an empty folder gives the bare name.
std::wstring in_folder(const std::wstring& folder, const wchar_t* name) {
  return (folder.empty() || folder.back() == L'\\' ? folder : folder + L"\\") + name;
}

void throw_if_stopped(const XEvent& stop) {
  if (stop.is_set()) throw exception_user_abort();
}
}  // namespace

RunSettings read_run_settings() {
  RunSettings s;
  // The quick path is allowed only when its setting is exactly 0; the two-or-more requirement
  // takes any nonzero value.
  s.quick_path_allowed = read_setting_dword(setting::kNoQuickLookupBasedOnCRCInTag) == 0;
  s.skip_non_cd_quality = read_setting_dword(setting::kSkipNonCDQualityReport);
  s.require_two = read_setting_dword(setting::kReqTwoOrMore) != 0;
  s.album_defined_by = read_setting_dword(setting::kAlbumDefinedBy);
  return s;
}

clTallydiscCommon::clTallydiscCommon(std::wstring data_folder, VerificationServices services)
    : shared_result_cache_(std::make_shared<clsTDResultCache>(in_folder(data_folder, kResultCacheFileName))),
      result_cache(*shared_result_cache_),
      toc_cache(in_folder(data_folder, kTocLookupFileName)),
      data_folder_(std::move(data_folder)),
      services_(std::move(services)) {}

clTallydiscCommon::~clTallydiscCommon() {
  // After discard_cache_changes nothing is saved; save failures here go unreported.
  if (!save_on_destroy_) return;
  result_cache.save();
  toc_cache.save();
}

unsigned clTallydiscCommon::worker_limit() const {
  // A hardware_threads of 0 means the machine's count; hardware_concurrency may itself give 0,
  // which the clamp raises to 1, and 16 threads give 4.
  const unsigned threads = services_.hardware_threads ? services_.hardware_threads : std::thread::hardware_concurrency();
  return std::clamp(threads, 1u, kMaxWorkers);
}

void clTallydiscCommon::Run(int thumbnail_size, const XEvent& stop) {
  // Asked once per album and per pool round (and per track while grouping):
  // through the throttle, a run over a large library spends no time on it.
  ThrottledCheck stopped([&stop] { return stop.is_set(); }, kStopTestInterval);
  // Run start: fresh results, settings and caches.
  grouping = AlbumGroupingTables();
  lists = TDAlbumLists();
  counters = RunCounters();
  unsaved_caches.clear();
  processed_ = 0;
  settings = read_run_settings();
  ignored_keys = read_ignored_albums(in_folder(data_folder_, kIgnoredAlbumsFileName));
  // Loading replaces the in-memory entries with the file's lines, so changes an earlier run left
  // unsaved are dropped.
  result_cache.load();
  toc_cache.load();

  index = LibraryIndexTables();
  read_library_index(data_folder_, index);
  {
    // The mapped index files are unmapped at the end of this block, after group_albums has
    // returned.
    const MappedIndexFiles mapped(data_folder_);
    const GroupingInput input{index.file_names, index.file_index, index.art_index, mapped.inf_props_n_tags(),
                              mapped.album_arts()};
    GroupingOptions options;
    options.album_defined_by = settings.album_defined_by;
    options.skip_non_cd_quality = settings.skip_non_cd_quality;
    options.thumbnail_size = thumbnail_size;
    GroupingHooks hooks;
    hooks.cancelled = [&] { return stopped.due(); };
    hooks.decode_cover = services_.decode_cover;
    group_albums(input, options, hooks, grouping);
  }
  // This reads the event itself rather than the throttle, so a stop set during grouping is not
  // missed here.
  throw_if_stopped(stop);

  const std::vector<std::size_t> to_check = check_eligibility(
      grouping.albums, ignored_keys, settings.quick_path_allowed, [&] { return stopped.due(); }, lists);
  throw_if_stopped(stop);
  // The denominator of the progress percentage.
  to_check_ = to_check.size();
  status(0, kCheckingText);

  std::vector<TDLookupItem> batch;
  for (std::size_t n = 0; n < to_check.size(); ++n) {
    if (stopped.due()) throw exception_user_abort();
    const AlbumRecord& album = grouping.albums[to_check[n]];
    std::vector<std::int32_t> lengths;
    for (const auto& t : album.tracks) lengths.push_back(t.length_sectors);
    TDLookupItem item;
    item.albumIndex = static_cast<std::uint32_t>(to_check[n]);
    item.key = toc_key(lengths);
    batch.push_back(std::move(item));
    // A batch goes out when it reaches kBatchSize albums or at the last eligible album: 250 albums
    // go out as 99, 99 and 52.
    if (batch.size() == kBatchSize || n + 1 == to_check.size()) {
      check_batch(batch, stop, stopped);
      batch.clear();
    }
  }

  // Reached only when the run was not stopped; a failed save is noted rather than thrown, and the
  // run's results stand.
  if (!result_cache.save()) unsaved_caches.push_back(result_cache.path());
  if (!toc_cache.save()) unsaved_caches.push_back(toc_cache.path());
}

void clTallydiscCommon::check_batch(std::vector<TDLookupItem>& batch, const XEvent& stop, ThrottledCheck& stopped) {
  ++counters.lookup_batches;
  for (auto& item : batch) {
    // Cached answers are filled in and marked first, so the service need only answer items without
    // one and those answers are not added again below.
    const std::int32_t at = toc_cache.find(item.key);
    if (at >= 0) {
      item.answer = toc_cache.answer(at);
      item.fromCache = true;
    }
  }
  TDLookupResult result;
  // Without a lookup service, result keeps its default and items carry only cached answers.
  if (services_.lookup) result = services_.lookup(batch, stop);
  // A lookup cut short by the stop is no service failure to report; and a
  // failed last batch would otherwise end the run as if it had completed.
  throw_if_stopped(stop);
  // New usable answers are stored before the failure test, so albums answered in a batch that
  // failed overall are not asked about again.
  for (const auto& item : batch)
    if (!item.fromCache && !item.answer.empty() && lookup_answer_usable(item.answer))
      toc_cache.add(item.key, item.answer);

  // A failed lookup marks every album of the batch unable to check with the service's message,
  // including albums whose answer came from the cache.
  if (result.failed()) {
    for (const auto& item : batch) {
      AlbumRecord& album = grouping.albums[item.albumIndex];
      album.message = result.message;
      lists.cannot_check.add_once(item.albumIndex);
      count_processed(item.albumIndex);
    }
    return;
  }
  run_pool(batch, stop, stopped);
}

void clTallydiscCommon::run_pool(std::vector<TDLookupItem>& batch, const XEvent& stop, ThrottledCheck& stopped) {
  const unsigned limit = worker_limit();
  std::vector<Worker> pool;
  std::size_t next = 0;
  for (;;) {
    // Workers left in the pool when the run is stopped are destroyed on the
    // way out: each gets its stop event and up to 5 s to end.
    if (stopped.due()) throw exception_user_abort();
    // Walks backwards so that erasing index i does not shift the workers still to be visited.
    for (std::size_t i = pool.size(); i-- > 0;) {
      clsTrdCheckDiscInTD& worker = *pool[i];
      if (!worker.check.finished || !worker.check.has_results) continue;
      AlbumRecord& album = grouping.albums[worker.album_index];
      harvest(worker.check, worker.album_index, album, lists);
      count_processed(worker.album_index);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Done when every item was handed out and no worker remains.
    if (next == batch.size() && pool.empty()) return;
    // One album is set up per round and the loop goes round at once without waiting, so harvesting
    // still happens between starts; set_up_worker may leave an album without a worker, and next
    // advances all the same.
    if (pool.size() < limit && next < batch.size()) {
      set_up_worker(batch[next++], pool, stop);
      continue;
    }
    // Waits up to kPoolWaitMs; a true return means the stop was set.
    if (stop.wait(kPoolWaitMs)) throw exception_user_abort();
  }
}

void clTallydiscCommon::set_up_worker(const TDLookupItem& item, std::vector<Worker>& pool, const XEvent& stop) {
  const std::size_t at = item.albumIndex;
  AlbumRecord& album = grouping.albums[at];
  // The worker exists from the start to collect the album's tracks; it enters the pool only if it
  // is no longer idle at the end.
  auto worker = std::make_unique<clsTrdCheckDiscInTD>(at, album);
  // An answer beyond the bounds (from the service or an old lookup cache)
  // counts as none: the album goes on as one the service does not know.
  std::wstring answer = lookup_answer_usable(item.answer) ? item.answer : std::wstring();
  bool computed_here = false;

  // Without a usable answer, the identifier is computed from the album's own lengths when its
  // tracks can be ordered by number; that answer already comes with its track list, so the
  // table-of-contents match below is skipped.
  if (answer.empty()) {
    std::vector<VerificationTrackEntry> entries;
    if (build_track_list_by_number(album, index.file_names, entries)) {
      worker->check.tracks = tracks_from_entries(entries);
      std::vector<std::uint64_t> lengths;
      for (const auto& e : entries) lengths.push_back(static_cast<std::uint32_t>(e.length));
      answer = compute_disc_identifier(lengths);
      computed_here = !answer.empty();
    }
  }
  // Neither an answer nor a tagged disc id leaves nothing to fetch: reported as not in the
  // database, not as a network failure.
  if (answer.empty() && album.disc_id.empty()) {
    not_in_database(at, false);
    return;
  }

  // The answer's first ";"-separated field is the identifier list; the remaining fields go to the
  // table-of-contents match as lengths.
  const std::vector<std::wstring> parts = split_text(answer, L";");
  std::wstring identifiers = parts[0];
  if (!computed_here) {
    const std::vector<std::wstring> lengths(parts.begin() + 1, parts.end());
    std::vector<VerificationTrackEntry> entries;
    const bool matched = build_track_list_by_toc(album, index.file_names, album.disc_id, lengths, entries);
    worker->check.tracks = tracks_from_entries(entries);
    // A failed match ends the album only when it has no tagged disc id; with one, it goes on with
    // the entries that were matched.
    if (!matched && album.disc_id.empty()) {
      album.message = kUnableToMatchLengths;
      lists.cannot_check.add_once(at);
      return;
    }
  }
  // An identifier from the album's own tags wins over the service's.
  if (album.disc_id.empty()) album.disc_id = identifiers;
  else identifiers = album.disc_id;

  // When result_cache_path succeeds no records are fetched; the worker's idle flag then decides
  // whether it joins the pool.
  if (!result_cache_path(worker->check, result_cache)) {
    bool network_failure = false;
    // Empty identifiers or an absent fetch service count as not fetched, without a network
    // failure.
    const bool fetched = !identifiers.empty() && services_.fetch_and_read &&
                         services_.fetch_and_read(identifiers, worker->check.tracks, network_failure, stop);
    // A download cut short by the stop is no network failure to report: the
    // run ends here (the stop is otherwise seen only every so often).
    if (network_failure) throw_if_stopped(stop);
    if (!fetched) {
      not_in_database(at, network_failure);
    } else {
      worker->identifiers = identifiers;
      // The order matters: a verdict from the tags' checksums needs no decoding; otherwise only a
      // lossless, complete album with matching lengths is decoded, and any other keeps a message
      // already set or gets the first that applies.
      if (tag_checksum_path(album, worker->check, settings.require_two, result_cache)) {
        worker->check.idle = false;
      } else if (!album.lossless) {
        if (album.message.empty()) album.message = kNotLossless;
      } else if (album.complete && album.lengths_match) {
        if (worker->StartProcess(shared_result_cache_, settings.require_two, services_.run_album_pass)) {
          ++counters.albums_decoded;
          // Counts this worker with those already pooled: 3 in the pool gives 4.
          counters.most_workers_busy = std::max(counters.most_workers_busy, static_cast<int>(pool.size()) + 1);
        }
      } else {
        if (album.message.empty() && !album.lengths_match) album.message = kDifferentLength;
        if (album.message.empty() && !album.complete) album.message = kIncomplete;
      }
    }
  }
  // A worker still idle here is destroyed instead of pooled; its album keeps the message set
  // above.
  if (!worker->check.idle) pool.push_back(std::move(worker));
}

void clTallydiscCommon::not_in_database(std::size_t album_index, bool network_failure) {
  count_processed(album_index);
  lists.not_present.add_once(album_index);
  grouping.albums[album_index].message = network_failure ? kUnableToConnect : kNotInDatabase;
}

void clTallydiscCommon::count_processed(std::size_t album_index) {
  ++processed_;
  const std::size_t total = std::max<std::size_t>(to_check_, 1);
  // The share of eligible albums done, capped at 100, with a to_check_ of 0 taken as 1 so nothing
  // is divided by zero: 37 of 250 gives 3700 / 250 = 14.
  const int percent = static_cast<int>(std::min<std::size_t>(processed_ * 100 / total, 100));
  progress(percent, grouping.albums[album_index].cover);
}
