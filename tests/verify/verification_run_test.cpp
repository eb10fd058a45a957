/*
 * Tests the verification run (clTallydiscCommon) against a World struct that answers the lookup
 * service, the record fetch and the album passes. TestRun hands the run lambdas that read and
 * record World; each album pass builds a CountingHost, which counts overlapping passes and then
 * sleeps, blocks on the stop event or waits on stuck_until, and a SilentDecoder that yields zeros
 * for the indexed length. Each test writes a library index, sets World, runs, and checks batch
 * sizes, fetched identifiers, result lists, caches, progress counts or timing. The same World
 * serves worker threads, so the lambdas and the decoder take its mutex before touching its
 * containers, and its counters are atomics.
 */
#include "verify/verification_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <tlhelp32.h>

#include "base/exceptions.h"
#include "base/path_rules.h"
#include "base/xfile.h"
#include "library/index_files.h"
#include "shell/settings_store.h"
#include "support/scratch_settings.h"
#include "support/temp_folder.h"
#include "verify/disc_identifier.h"
#include "verify/toc_key.h"

namespace {
// number and total become the "n/total" track tag, and length (in sectors) becomes both the Sample
// Count property and what the decoder serves; an empty extra_tag_name adds no tag.
struct TestTrack {
  std::int32_t number;
  std::int32_t total;
  std::int32_t length;  // sectors
  std::wstring extra_tag_name = {};
  std::wstring extra_tag_value = {};
};
struct TestAlbum {
  // Names the album tag and the folder each track's path sits in, so it must differ between albums
  // of one library.
  std::wstring title;
  std::vector<TestTrack> tracks;
};

// Every track of a run reads as silence, so its sums are 0: an entry of
// checksum 0 makes it accurate. Album passes are counted as they overlap.
struct World {
  // Held by the service lambdas and SilentDecoder::open, which may run on several workers at once.
  std::mutex lock;
  std::vector<std::size_t> batch_sizes;
  // The lookup fills only items whose answer is still empty; a key missing here leaves the item
  // without an answer.
  std::map<std::wstring, std::wstring> answers;  // toc key -> answer
  std::set<std::wstring> known_identifiers;       // identifiers with a record
  std::vector<std::wstring> fetched;
  std::map<std::wstring, std::int32_t> lengths;  // path -> sectors
  // active counts CountingHosts alive now, most_active the highest count seen, passes every host
  // ever built; workers change them without the lock.
  std::atomic<int> active{0}, most_active{0}, passes{0};
  // Each host's constructor sleeps this long, so passes on different workers overlap long enough
  // to be counted together.
  DWORD pass_ms = 20;
  // Hosts then wait on the run's stop event instead of sleeping, keeping every busy worker
  // occupied until the run is stopped.
  bool block_until_stopped = false;
  bool stop_during_lookup = false;  // the user cancels while the service is asked, which then fails
  bool stop_during_fetch = false;   // the same while records are downloaded
  // A pass over a track whose path holds this text throws.
  std::wstring throw_for_path;
  // Set: every pass waits for this event and ignores its stop event, like
  // a decoder stuck in a read; it then notes how many tracks it still sees.
  XEvent stuck_until;
  // Stays -1 unless a pass under stuck_until gets past its wait and records how many tracks it was
  // given.
  std::atomic<int> tracks_after_wait{-1};
};

// Serves only paths written by write_library; any other path opens as kNoDecoder.
class SilentDecoder : public TrackDecoder {
 public:
  explicit SilentDecoder(World& world) : world_(world) {}
  OpenResult open(const std::wstring& path, DecodePurpose, AudioFormat& format) override {
    std::lock_guard<std::mutex> hold(world_.lock);
    const auto it = world_.lengths.find(path);
    if (it == world_.lengths.end()) return OpenResult::kNoDecoder;
    // 588 stereo 16-bit frames per sector, each 4 bytes; a length of 1001 sectors gives 588588
    // frames.
    left_ = static_cast<std::size_t>(it->second) * 588;
    format = AudioFormat{2, 44100, 16};
    return OpenResult::kOpened;
  }
  bool decode_block(DecodedBlock& block) override {
    static const std::uint8_t zeros[4 * 4096] = {};
    // At most 4096 frames per block from the static zero buffer; 5000 frames come as 4096 then
    // 904, the second flagged last because left_ reaches 0.
    const std::size_t words = std::min<std::size_t>(left_, 4096);
    left_ -= words;
    block = DecodedBlock{zeros, words * 4, left_ == 0};
    return true;
  }
  void close() override {}

 private:
  World& world_;
  std::size_t left_ = 0;
};

// All counting and delaying happens in the constructor, before AlbumPass runs; the destructor
// lowers active again, so active shows hosts still alive.
class CountingHost : public AlbumPassHost {
 public:
  CountingHost(World& world, const XEvent& stop) : world_(world), stop_(stop), decoder_(world) {
    const int now = ++world_.active;
    int most = world_.most_active.load();
    // Raises most_active to now only if now is higher; a failed exchange reloads most and retries,
    // so a host finishing at the same time cannot lower the peak.
    while (now > most && !world_.most_active.compare_exchange_weak(most, now)) {
    }
    ++world_.passes;
    // stuck_until wins over block_until_stopped, which wins over the plain sleep.
    if (world_.stuck_until.valid()) world_.stuck_until.wait(INFINITE);
    else if (world_.block_until_stopped) stop_.wait(INFINITE);
    else Sleep(world_.pass_ms);
  }
  ~CountingHost() override { --world_.active; }
  bool abort_signalled() override { return stop_.is_set(); }
  void preread_file(const std::wstring&) override {}
  TrackDecoder& decoder() override { return decoder_; }

 private:
  World& world_;
  XEvent stop_;
  SilentDecoder decoder_;
};

class TestRun : public clTallydiscCommon {
 public:
  TestRun(const std::wstring& folder, World& world, unsigned threads)
      : clTallydiscCommon(folder, services(world, threads)) {}
  // Every status call must be 0% with this exact text; tests count them to see how often the run
  // reports a status.
  void status(int percent, const std::wstring& text) override {
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(text, L"Checking with Tallydisc");
    ++statuses;
  }
  void progress(int percent, const std::shared_ptr<const XPlatformImage>&) override {
    EXPECT_GE(percent, 0);
    EXPECT_LE(percent, 100);
    ++progresses;
  }
  int statuses = 0;
  int progresses = 0;

 private:
  // The lambdas hold World by reference, so the World must outlive every run built from it,
  // including any worker still running.
  static VerificationServices services(World& world, unsigned threads) {
    VerificationServices s;
    s.lookup = [&world](std::vector<TDLookupItem>& batch, const XEvent& stop) {
      std::lock_guard<std::mutex> hold(world.lock);
      world.batch_sizes.push_back(batch.size());
      // Sets the stop event first and then fails with code 3, like a user cancelling while the
      // request is in flight.
      if (world.stop_during_lookup) {
        stop.set();
        return TDLookupResult{3, L"Could not connect"};
      }
      for (auto& item : batch) {
        const auto it = world.answers.find(item.key);
        if (item.answer.empty() && it != world.answers.end()) item.answer = it->second;
      }
      return TDLookupResult{};
    };
    s.fetch_and_read = [&world](const std::wstring& ids, std::vector<TDTrackCheck>& tracks, bool& network_failure,
                                 const XEvent& stop) {
      std::lock_guard<std::mutex> hold(world.lock);
      // Cleared on every call; only the cut download reports a network failure.
      network_failure = false;
      world.fetched.push_back(ids);
      if (world.stop_during_fetch) {
        stop.set();
        network_failure = true;
        return false;
      }
      // An identifier without a record returns false with no network failure, read as not in the
      // database.
      if (!world.known_identifiers.count(ids)) return false;
      // One entry of 5 and zeros per track, which the silent tracks match, as the World comment
      // describes.
      for (auto& t : tracks) t.entries.push_back(TDTrackEntry{5, 0, 0, 0});
      return true;
    };
    s.run_album_pass = [&world](const std::vector<TDTrackCheck>& tracks, bool require_two, const XEvent& stop) {
      // Throws before the host exists, so a broken album adds to neither active nor passes.
      for (const auto& t : tracks)
        if (!world.throw_for_path.empty() && t.path.find(world.throw_for_path) != std::wstring::npos)
          throw std::runtime_error("the pass broke down");
      CountingHost host(world, stop);
      // Recorded after the host's wait, so it shows whether the tracks were still there once the
      // pass resumed.
      if (world.stuck_until.valid()) world.tracks_after_wait = static_cast<int>(tracks.size());
      return AlbumPass(host, require_two).run(tracks);
    };
    // Lets a test pretend to any number of hardware threads, which bounds the run's workers.
    s.hardware_threads = threads;
    return s;
  }
};

class VerificationRun : public ::testing::Test {
 protected:
  // Writes the index of `albums`; the files themselves never exist.
  void write_library(const std::vector<TestAlbum>& albums) {
    LibraryIndexBuilder builder;
    std::int32_t id = 1;
    for (const auto& album : albums) {
      for (const auto& t : album.tracks) {
        IndexedTrack track;
        // Ids run on across albums from 1, and stamps are 1000 plus the id, so no two tracks share
        // one.
        track.file_id = id++;
        track.path = tmp_.path() + L"music\\" + album.title + L"\\" + std::to_wstring(t.number) + L".flac";
        track.file_stamp = track.second_stamp = 1000 + track.file_id;
        track.track_stamp = 1000 + track.file_id;
        // Sample count is sectors times 588; a length of 3001 gives 1764588.
        track.properties.items = {{L"Audio Quality", L"Lossless", {}},
                                  {L"Sample Count", std::to_wstring(t.length * 588), {}}};
        track.tags.items = {{L"artist", L"Someone", {}},
                            {L"album", album.title, {}},
                            {L"track", std::to_wstring(t.number) + L"/" + std::to_wstring(t.total), {}}};
        if (!t.extra_tag_name.empty()) track.tags.items.push_back({t.extra_tag_name, t.extra_tag_value, {}});
        // The same length the decoder later serves, keyed by the exact path the index records.
        world_.lengths[track.path] = t.length;
        builder.add(track);
      }
    }
    ASSERT_TRUE(write_index_files(tmp_.path(), builder.files()));
  }

  // Track n is first_length + n sectors long; plain_album of 3 tracks from 3000 gives 3001, 3002
  // and 3003, each tagged n/3.
  static TestAlbum plain_album(const std::wstring& title, int tracks, int first_length) {
    TestAlbum album{title, {}};
    for (int n = 1; n <= tracks; ++n) album.tracks.push_back({n, tracks, first_length + n});
    return album;
  }
  // Built from track lengths only, so two albums of equal lengths share it; the part before the
  // first ';' is what the fetch receives in these tests.
  static std::wstring computed_identifier(const TestAlbum& album) {
    std::vector<std::uint64_t> lengths;
    for (const auto& t : album.tracks) lengths.push_back(static_cast<std::uint32_t>(t.length));
    const std::wstring text = compute_disc_identifier(lengths);
    return text.substr(0, text.find(L';'));
  }

  ScratchSettingsKey settings_;
  TempFolder tmp_;
  World world_;
};

// Manual reset and initially unset, so once set it stays set for every waiter.
XEvent new_stop_event() { return XEvent::adopt(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

std::size_t threads_of_this_process() {
  std::size_t n = 0;
  // The snapshot lists threads of every process; only those owned by this one are counted.
  const XHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++n;
  return n;
}

// Runs the run on a thread of its own. A run that has not ended long after
// it should have is stopped and reported as hung.
void run_or_report_hang(clTallydiscCommon& run, const XEvent& stop) {
  std::exception_ptr failure;
  // Run runs on driver, so any exception is stored and rethrown here, letting EXPECT_THROW see it
  // on the test's thread.
  const XEvent ended = new_stop_event();
  std::thread driver([&] {
    try {
      run.Run(64, stop);
    } catch (...) {
      failure = std::current_exception();
    }
    ended.set();
  });
  // Two minutes; on a hang, setting stop lets Run end so join does not block forever.
  const bool hung = !ended.wait(120000);
  if (hung) stop.set();
  driver.join();
  EXPECT_FALSE(hung) << "the run did not end";
  if (failure) std::rethrow_exception(failure);
}
}  // namespace

// 250 distinct one-track albums with no answers: 250 = 99 + 99 + 52 lookups, then one fetch each
// under the computed identifier, none found, nothing decoded and nothing put in the toc cache.
TEST_F(VerificationRun, LooksUpInBatchesOf99AndNeverCachesComputedIdentifiers) {
  std::vector<TestAlbum> albums;
  for (int n = 0; n < 250; ++n) albums.push_back(plain_album(L"Album " + std::to_wstring(n), 1, 1000 + 3 * n));
  write_library(albums);
  TestRun run(tmp_.path(), world_, 2);
  run.Run(64, new_stop_event());
  EXPECT_EQ(world_.batch_sizes, (std::vector<std::size_t>{99, 99, 52}));
  EXPECT_EQ(run.statuses, 1);
  EXPECT_EQ(run.lists.not_present.size(), 250u);
  EXPECT_EQ(run.grouping.albums[0].message, L"Cannot Check: Not In Tallydisc ");
  EXPECT_EQ(world_.fetched.size(), 250u);  // each with its computed identifier
  EXPECT_EQ(world_.fetched[0], computed_identifier(albums[0]));
  EXPECT_EQ(run.toc_cache.size(), 0u);
  EXPECT_EQ(world_.passes, 0);
}

// Eight known two-track albums, each pass 60 ms long so that passes overlap; 2 hardware threads
// allow 2 at once, 16 allow only 4.
TEST_F(VerificationRun, WorkersAreLimitedByHardwareThreadsUpToFour) {
  std::vector<TestAlbum> albums;
  for (int n = 0; n < 8; ++n) albums.push_back(plain_album(L"Album " + std::to_wstring(n), 2, 2000 + 5 * n));
  write_library(albums);
  for (const auto& a : albums) world_.known_identifiers.insert(computed_identifier(a));
  world_.pass_ms = 60;
  for (unsigned threads : {2u, 16u}) {
    world_.most_active = 0;
    world_.passes = 0;
    TestRun run(tmp_.path(), world_, threads);
    // Without emptying the result cache, the second round would answer all eight albums from the
    // first round's results and run no pass.
    DeleteFileW(run.result_cache.path().c_str());
    run.result_cache.load();
    run.Run(64, new_stop_event());
    EXPECT_EQ(world_.passes, 8);
    EXPECT_EQ(world_.most_active, threads == 2 ? 2 : 4) << threads;
    EXPECT_EQ(run.lists.accurate.size(), 8u);
    EXPECT_EQ(run.progresses, 8);
  }
}

TEST_F(VerificationRun, SecondRunIsAnsweredFromTheResultCache) {
  std::vector<TestAlbum> albums{plain_album(L"One", 3, 3000), plain_album(L"Two", 2, 4000)};
  write_library(albums);
  for (const auto& a : albums) world_.known_identifiers.insert(computed_identifier(a));
  std::vector<std::wstring> first_lines;
  {
    TestRun run(tmp_.path(), world_, 2);
    run.Run(64, new_stop_event());
    ASSERT_EQ(run.lists.accurate.size(), 2u);
    first_lines = run.grouping.albums[0].lines;
  }
  EXPECT_EQ(world_.passes, 2);
  world_.passes = 0;
  world_.fetched.clear();
  TestRun again(tmp_.path(), world_, 2);
  again.Run(64, new_stop_event());
  // Both albums are answered from the result cache, with the same lines as the first run.
  EXPECT_EQ(world_.passes, 0);  // nothing decoded
  EXPECT_EQ(again.lists.accurate.size(), 2u);
  EXPECT_EQ(again.grouping.albums[0].lines, first_lines);
}

TEST_F(VerificationRun, CacheThatCannotBeSavedIsReportedAndKeepsItsOldContent) {
  std::vector<TestAlbum> albums{plain_album(L"One", 2, 3500)};
  write_library(albums);
  world_.known_identifiers.insert(computed_identifier(albums[0]));
  TestRun run(tmp_.path(), world_, 2);
  // Any small content the check can compare byte for byte after the failed save.
  const std::string old_content = "\xFF\xFE";
  tmp_.write(file_part(run.result_cache.path()), old_content);
  XFile reader(run.result_cache.path());  // held open: the new version cannot take its place
  reader.open(GENERIC_READ, OPEN_EXISTING, true);
  ASSERT_TRUE(reader.is_open());
  run.Run(64, new_stop_event());
  reader.close();
  EXPECT_EQ(run.lists.accurate.size(), 1u);
  // The failed save is listed, the file keeps its old bytes and the changes stay pending until
  // discarded.
  EXPECT_EQ(run.unsaved_caches, std::vector<std::wstring>{run.result_cache.path()});
  EXPECT_EQ(read_file_bytes(run.result_cache.path()), old_content);
  EXPECT_TRUE(run.result_cache.changed()) << "still to be saved";
  run.discard_cache_changes();
}

TEST_F(VerificationRun, GapInTrackNumbersWithoutAnswerIsNotInTheDatabase) {
  // Tracks 1, 2 and 4 that all carry a previous result number.
  TestAlbum album{L"Gappy", {}};
  // Total 0 and a gap at 3; although each track carries an earlier result, no answer and the gap
  // leave the album not in the database, and nothing is fetched.
  for (int n : {1, 2, 4})
    album.tracks.push_back({n, 0, 5000 + n, L"TallydiscResult", L"Tallydisc: Accurate (confidence 3)   [0000ABCD]"});
  write_library({album});
  TestRun run(tmp_.path(), world_, 2);
  run.Run(64, new_stop_event());
  ASSERT_EQ(run.grouping.albums.size(), 1u);
  EXPECT_EQ(run.grouping.albums[0].message, L"Cannot Check: Not In Tallydisc ");
  EXPECT_TRUE(run.lists.not_present.contains(0));
  EXPECT_TRUE(world_.fetched.empty());
}

TEST_F(VerificationRun, LongerAnswerForAnAlbumWithAnIdentifierTagIsStillChecked) {
  const std::wstring tag_id = L"012-00001111-00002222-00003333";
  TestAlbum album{L"Ten of Twelve", {}};
  std::vector<std::int32_t> lengths;
  for (int n = 1; n <= 10; ++n) {
    album.tracks.push_back({n, 10, 6000 + 11 * n, L"TallydiscDiscID", tag_id + L"-" + std::to_wstring(n)});
    lengths.push_back(6000 + 11 * n);
  }
  write_library({album});
  std::wstring answer = L"012-99999999-88888888-77777777";
  for (auto l : lengths) answer += L";" + std::to_wstring(l);
  // Two lengths past the ten tagged tracks make the answer twelve tracks long; the album is still
  // checked with two empty paths for the missing tracks.
  answer += L";7000;7001";
  world_.answers[toc_key(lengths)] = answer;
  world_.known_identifiers.insert(tag_id);
  TestRun run(tmp_.path(), world_, 2);
  run.Run(64, new_stop_event());
  ASSERT_EQ(world_.fetched, std::vector<std::wstring>{tag_id});  // the tag wins over the service
  const AlbumRecord& result = run.grouping.albums[0];
  ASSERT_EQ(result.paths.size(), 12u);
  EXPECT_EQ(std::count(result.paths.begin(), result.paths.end(), L""), 2);
  EXPECT_TRUE(run.lists.accurate.contains(0) || run.lists.with_errors.contains(0));
  EXPECT_EQ(run.toc_cache.size(), 1u);  // the service's answer is cached
}

TEST_F(VerificationRun, AnswersBeyondTheBoundsCountAsNone) {
  // One identifier with 300 lengths for a two-track album; 201 identifiers
  // for another; 100 lengths for an album whose tag names its identifier,
  // and whose answer would otherwise make it 100 tracks long.
  const std::wstring tag_id = L"002-00001111-00002222-00003333";
  std::vector<TestAlbum> albums{plain_album(L"Lengths", 2, 8000), plain_album(L"Identifiers", 2, 8100),
                                plain_album(L"Tagged", 2, 8200)};
  for (auto& t : albums[2].tracks) {
    t.extra_tag_name = L"TallydiscDiscID";
    t.extra_tag_value = tag_id + L"-" + std::to_wstring(t.number);
  }
  write_library(albums);
  std::wstring many_lengths = computed_identifier(albums[0]);
  // 300 lengths alternating 8001 and 8002, far more than the album's two tracks.
  for (int n = 0; n < 300; ++n) many_lengths += L";" + std::to_wstring(8001 + n % 2);
  std::wstring many_identifiers = computed_identifier(albums[1]);
  // One identifier plus 200 more after '#', 201 in all.
  for (int n = 0; n < 200; ++n) many_identifiers += L"#" + computed_identifier(albums[1]);
  std::wstring hundred = tag_id;
  for (int n = 0; n < 100; ++n) hundred += L";" + std::to_wstring(8201 + n % 2);
  // The second answer ends with the album's own lengths 8101 and 8102; the third has 100 lengths
  // for a two-track album.
  const std::wstring answers[] = {many_lengths, many_identifiers + L";8101;8102", hundred};
  for (std::size_t a = 0; a < albums.size(); ++a) {
    std::vector<std::int32_t> lengths;
    for (const auto& t : albums[a].tracks) lengths.push_back(t.length);
    world_.answers[toc_key(lengths)] = answers[a];
  }
  world_.known_identifiers = {computed_identifier(albums[0]), computed_identifier(albums[1]), tag_id};
  TestRun run(tmp_.path(), world_, 2);
  run.Run(64, new_stop_event());
  std::vector<std::wstring> fetched = world_.fetched;
  std::sort(fetched.begin(), fetched.end());
  std::vector<std::wstring> expected{computed_identifier(albums[0]), computed_identifier(albums[1]), tag_id};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(fetched, expected);  // each album once, under its own identifier
  ASSERT_EQ(run.grouping.albums.size(), 3u);
  for (std::size_t a = 0; a < 3; ++a) {
    EXPECT_TRUE(run.lists.accurate.contains(a)) << a;
    EXPECT_EQ(run.grouping.albums[a].paths.size(), 2u) << a;
  }
  // Each out-of-bounds answer counts as none: the computed identifiers and the tag are fetched,
  // every album stays two tracks long and no answer is cached.
  EXPECT_EQ(run.toc_cache.size(), 0u);  // nothing of them is kept
}

TEST_F(VerificationRun, StopEventEndsAWaitingPoolAtOnceAndSavesNothing) {
  std::vector<TestAlbum> albums{plain_album(L"A", 2, 7000), plain_album(L"B", 2, 7100), plain_album(L"C", 2, 7200)};
  write_library(albums);
  for (const auto& a : albums) world_.known_identifiers.insert(computed_identifier(a));
  world_.block_until_stopped = true;
  const XEvent stop = new_stop_event();
  std::thread stopper([&] {
    while (world_.active < 2) Sleep(5);
    Sleep(100);
    stop.set();
  });
  TestRun run(tmp_.path(), world_, 2);
  run.discard_cache_changes();
  const ULONGLONG start = GetTickCount64();
  EXPECT_THROW(run.Run(64, stop), exception_user_abort);
  const ULONGLONG took = GetTickCount64() - start;
  stopper.join();
  // Three seconds is far below a wait on blocked workers; none is left alive and no result cache
  // is written.
  EXPECT_LT(took, 3000u);
  EXPECT_EQ(world_.active, 0);  // the workers were stopped on the way out
  EXPECT_EQ(GetFileAttributesW(run.result_cache.path().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(VerificationRun, StopDuringARecordDownloadEndsTheRunAsCancelled) {
  std::vector<TestAlbum> albums{plain_album(L"A", 2, 7000), plain_album(L"B", 2, 7100)};
  write_library(albums);
  world_.stop_during_fetch = true;
  TestRun run(tmp_.path(), world_, 2);
  run.discard_cache_changes();
  EXPECT_THROW(run.Run(64, new_stop_event()), exception_user_abort);
  // The first download is cut, and no later album is fetched; the album is not reported as a
  // connection failure.
  EXPECT_EQ(world_.fetched.size(), 1u) << "no album after the cut download";
  EXPECT_NE(run.grouping.albums[0].message, L"Cannot Check: Unable to Connect to Tallydisc");
  EXPECT_EQ(GetFileAttributesW(run.result_cache.path().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(VerificationRun, StopDuringTheLastLookupEndsTheRunAsCancelled) {
  // The only batch fails because it was cut short: the run must not end as
  // if it had completed, with every album "cannot check" and caches saved.
  write_library({plain_album(L"A", 2, 7000)});
  // No answers or records are set; the cut lookup alone must end the run.
  world_.stop_during_lookup = true;
  TestRun run(tmp_.path(), world_, 2);
  run.discard_cache_changes();
  EXPECT_THROW(run.Run(64, new_stop_event()), exception_user_abort);
  EXPECT_EQ(run.lists.cannot_check.size(), 0u);
  EXPECT_EQ(GetFileAttributesW(run.result_cache.path().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(VerificationRun, AlbumWhoseCheckThrowsEndsAsCannotCheckAndTheRunGoesOn) {
  std::vector<TestAlbum> albums{plain_album(L"Fine", 2, 7300), plain_album(L"Breaks", 2, 7400),
                                plain_album(L"Also Fine", 1, 7500)};
  write_library(albums);
  for (const auto& a : albums) world_.known_identifiers.insert(computed_identifier(a));
  world_.throw_for_path = L"\\Breaks\\";
  // One worker, so all three albums pass through it in turn and the throw must not end it.
  TestRun run(tmp_.path(), world_, 1);
  run_or_report_hang(run, new_stop_event());
  ASSERT_EQ(run.grouping.albums.size(), 3u);
  EXPECT_EQ(run.lists.accurate.size(), 2u);
  EXPECT_TRUE(run.lists.cannot_check.contains(1));
  EXPECT_EQ(run.grouping.albums[1].message, L"Cannot Check: Error While Checking");
  EXPECT_EQ(run.progresses, 3);
  // Fine's two tracks and Also Fine's one give 3; Breaks adds none.
  EXPECT_EQ(run.result_cache.size(), 3u) << "only the two good albums' tracks are remembered";
}

TEST_F(VerificationRun, WorkerStuckPastItsStopTimeoutIsLeftToFinishAlone) {
  write_library({plain_album(L"Stuck", 2, 7600)});
  // A second plain_album of the same lengths gives the same identifier, since it comes from
  // lengths alone.
  world_.known_identifiers.insert(computed_identifier(plain_album(L"Stuck", 2, 7600)));
  world_.stuck_until = new_stop_event();
  const std::size_t threads_before = threads_of_this_process();
  {
    const XEvent stop = new_stop_event();
    std::thread stopper([&] {
      while (world_.active < 1) Sleep(5);
      stop.set();
    });
    TestRun run(tmp_.path(), world_, 1);
    run.discard_cache_changes();
    EXPECT_THROW(run_or_report_hang(run, stop), exception_user_abort);
    stopper.join();
    // Run ended without waiting for the pass, whose host is still alive.
    EXPECT_EQ(world_.active, 1) << "the worker was given up, not waited for";
  }
  // The engine and its worker are gone; the stuck body now goes on, through
  // its verdict, on what it shares with nobody any more.
  world_.stuck_until.set();
  // Polls every 10 ms for up to 60 s until the abandoned thread has ended.
  for (int waited = 0; threads_of_this_process() > threads_before && waited < 60000; waited += 10) Sleep(10);
  EXPECT_EQ(threads_of_this_process(), threads_before) << "the abandoned body never ended";
  EXPECT_EQ(world_.active, 0);
  // Freed memory reads as a fill pattern under the test's heap checking.
  EXPECT_EQ(world_.tracks_after_wait, 2) << "the body's tracks went with the worker";
}
