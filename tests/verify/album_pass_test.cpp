/*
 * Tests AlbumPass on synthetic albums whose tracks are ripped at a chosen offset. The tests
 * register each rip as a file on a FakeHost, attach checksum entries taken from the pressing, and
 * then check per-track statuses, text lines, average confidence and the host's counters. rip()
 * must run before entries are assigned, because it builds the TDTrackCheck list and the fake files
 * together. run() builds a fresh AlbumPass on each call. Expected success lines are rebuilt with
 * verified(), so their text is compared exactly.
 */
#include "verify/album_pass.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>

#include "verify/fake_track_source.h"
#include "verify/synthetic_album.h"

namespace {
using synthetic::Album;

// Track indices are zero-based but file names are one-based, so track 0 becomes C:\rip\1.flac. The
// same function names the fake file and the expected preread list, which keeps the two in step.
std::wstring path_of(std::size_t track) { return L"C:\\rip\\" + std::to_wstring(track + 1) + L".flac"; }

// Registers the rip of every track, shifted by `offset`, as a file.
std::vector<TDTrackCheck> rip(const Album& album, std::int32_t offset, FakeHost& host) {
  // There is one check per album length, and each check's samples are the album's rip at `offset`,
  // so a nonzero offset gives samples shifted against the pressing.
  std::vector<TDTrackCheck> tracks(album.lengths.size());
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    tracks[t].length = album.lengths[t];
    tracks[t].track_number = static_cast<std::int32_t>(t + 1);
    tracks[t].path = path_of(t);
    // The file table is indexed by the same path the check carries, which is how the pass later
    // finds this track's samples.
    host.slot.files[tracks[t].path].words = album.rip_track(t, offset);
  }
  return tracks;
}

// Selects which of the two pressing sums an entry carries.
enum class Sum { kV1, kV2 };
TDTrackEntry pressing_entry(const Album& album, std::size_t track, std::uint8_t confidence, Sum sum,
                            bool with_offset_checksum = true) {
  const Album::Sums s = album.pressing_sums(track);
  // Fields in order are confidence, checksum, offset checksum and a trailing 0. Passing 0 for the
  // offset checksum withholds it, and the offset test below shows such a track cannot find the
  // offset by itself.
  return {confidence, sum == Sum::kV2 ? s.v2 : s.v1, with_offset_checksum ? album.pressing_sector450(track) : 0u, 0};
}

std::wstring verified(int track, int confidence, int offset, const wchar_t* kind, std::uint32_t checksum) {
  // %+d always prints a sign, so offset 0 reads +0 and 5 reads +5. %08X pads the checksum to eight
  // upper-case hex digits.
  wchar_t text[160];
  std::swprintf(text, 160, L"Track %d: Tallydisc Verified Confidence %d, Pressing Offset %+d [%ls CRC %08X]", track,
                confidence, offset, kind, checksum);
  return text;
}

// Unless a test says otherwise the abort event is tested before every block
// and buffer, so that an abort lands where the test puts it.
AlbumPassResult run(FakeHost& host, const std::vector<TDTrackCheck>& tracks, bool require_two = false,
                    std::chrono::milliseconds abort_test_interval = std::chrono::milliseconds{0}) {
  // A fresh pass per call, so no state carries from one run into the next.
  AlbumPass pass(host, require_two, abort_test_interval);
  return pass.run(tracks);
}
}  // namespace

// Each offset gets a fresh host, so prereads and decode counters start at zero. The loop covers
// zero, small values of both signs, 588, and ±2351 at the extremes.
TEST(AlbumPass, FindsThePressingOffsetOfEveryTrackUpToTheLargest) {
  const Album album{{460, 470, 465}};
  for (std::int32_t offset : {0, 5, -7, 588, 2351, -2351}) {
    FakeHost host;
    auto tracks = rip(album, offset, host);
    for (std::size_t t = 0; t < 3; ++t) tracks[t].entries = {pressing_entry(album, t, 4, Sum::kV2)};
    const AlbumPassResult r = run(host, tracks);
    ASSERT_EQ(r.lines.size(), 3u);
    for (int t = 0; t < 3; ++t) {
      // The middle track reaches into the previous track's tail (negative
      // offsets) or the next track's head (positive ones).
      EXPECT_EQ(r.statuses[t], track_status::kAccurate) << offset;
      EXPECT_EQ(r.lines[t], verified(t + 1, 4, offset, L"TDv2", tracks[t].entries[0].checksum));
    }
    EXPECT_EQ(r.average_confidence, 4.0);
    // Every track is preread exactly once, in album order.
    EXPECT_EQ(host.prereads, (std::vector{path_of(0), path_of(1), path_of(2)}));
    // Per track one decode, which also serves the offset search; a short
    // read of every track's head but the first.
    EXPECT_EQ(host.slot.full_decodes, 3);
    // For three tracks: 3 full decodes and 3 − 1 = 2 short reads.
    EXPECT_EQ(host.slot.short_reads, 2);
  }
}

TEST(AlbumPass, OffsetSearchOnlyAbove455SectorsAndLengthRuleAt451) {
  struct Case {
    std::int32_t length;
    std::int32_t offset;
    std::uint32_t status;
    const wchar_t* text;  // null: verified
  } cases[] = {
      {455, 5, track_status::kInaccurate, L"Track InAccurate"},  // only candidate 0
      {455, 0, track_status::kAccurate, nullptr},
      {456, 5, track_status::kAccurate, nullptr},
      {456, -2351, track_status::kAccurate, nullptr},
      {451, 0, track_status::kError, L"Track too short for Tallydisc Verification"},
      {452, 0, track_status::kAccurate, nullptr},
  };
  // Each case rips a one-track album at the case's offset and gives it one TDv1 entry at
  // confidence 2. Length 455 is the boundary: offset 5 fails there but succeeds at 456.
  for (const auto& c : cases) {
    // A one-track album: its sums leave out both edges.
    const Album album{{c.length}};
    FakeHost host;
    auto tracks = rip(album, c.offset, host);
    tracks[0].entries = {pressing_entry(album, 0, 2, Sum::kV1)};
    const AlbumPassResult r = run(host, tracks);
    ASSERT_EQ(r.statuses.size(), 1u);
    EXPECT_EQ(r.statuses[0], c.status) << c.length << " " << c.offset;
    if (c.text)
      EXPECT_EQ(r.lines[0], std::wstring(L"Track 1: ") + c.text) << c.length;
    else
      EXPECT_EQ(r.lines[0], verified(1, 2, c.offset, L"TDv1", tracks[0].entries[0].checksum)) << c.length;
    // Only the too-short case counts as cannot-check; an InAccurate track is not counted.
    EXPECT_EQ(r.cannot_check_count, c.status == track_status::kError ? 1 : 0);
  }
}

TEST(AlbumPass, ConfidenceRulesOfMatching) {
  const Album album{{460}};
  const auto v1 = [&](std::uint8_t c) { return pressing_entry(album, 0, c, Sum::kV1); };
  const auto v2 = [&](std::uint8_t c) { return pressing_entry(album, 0, c, Sum::kV2); };
  // An entry whose checksum the rip does not produce. In the require-two case it leaves the
  // average at 0, so its confidence 9 is never counted.
  const auto other = TDTrackEntry{9, 0x12345678, 0, 0};
  const std::uint32_t sum1 = album.pressing_sums(0).v1, sum2 = album.pressing_sums(0).v2;
  struct Case {
    const char* what;
    std::vector<TDTrackEntry> entries;
    bool require_two;
    std::uint32_t status;
    std::wstring line;
    double average;
  } cases[] = {
      {"confidence 1 counts", {v2(1), v1(1)}, false, 0, verified(1, 1, 0, L"TDv2", sum2), 1.0},
      {"confidence 1 passed over", {v2(1), v1(1), other}, true, 1, L"Track 1: Track InAccurate", 0.0},
      {"confidence 2 with require-two", {v1(2)}, true, 0, verified(1, 2, 0, L"TDv1", sum1), 2.0},
      // TDv2 text wins while the best confidence comes from TDv1.
      {"TDv2 text over TDv1", {v2(3), v1(5)}, false, 0, verified(1, 3, 0, L"TDv2", sum2), 5.0},
      {"TDv1 first, TDv2 later", {v1(5), v2(3)}, false, 0, verified(1, 3, 0, L"TDv2", sum2), 5.0},
      {"higher TDv1 keeps first TDv1 text", {v1(2), v1(7)}, false, 0, verified(1, 2, 0, L"TDv1", sum1), 7.0},
      {"confidence 0 matches silently", {v2(0)}, false, 0, L"Track 1: ", 0.0},
  };
  // The cases show the rules. The text comes from the first TDv2 match, or else the first TDv1
  // match, while the average takes the highest matching confidence: {v1(2), v1(7)} gives text at 2
  // and an average of 7. A confidence-0 match is still accurate but leaves the text empty. Status
  // 0 goes with a verified line and 1 with InAccurate.
  for (const auto& c : cases) {
    FakeHost host;
    auto tracks = rip(album, 0, host);
    tracks[0].entries = c.entries;
    const AlbumPassResult r = run(host, tracks, c.require_two);
    ASSERT_EQ(r.statuses.size(), 1u) << c.what;
    EXPECT_EQ(r.statuses[0], c.status) << c.what;
    EXPECT_EQ(r.lines[0], c.line) << c.what;
    EXPECT_EQ(r.average_confidence, c.average) << c.what;
  }
}

TEST(AlbumPass, OffsetFoundOnTrack3IsTriedOnLaterTracks) {
  const Album album{{460, 460, 460, 460, 460}};
  const std::int32_t offset = 30;
  FakeHost host;
  auto tracks = rip(album, offset, host);
  for (std::size_t t = 0; t < 5; ++t)
    tracks[t].entries = {pressing_entry(album, t, 3, Sum::kV2, /*with_offset_checksum=*/t == 2)};
  const AlbumPassResult r = run(host, tracks);
  EXPECT_EQ(r.statuses, (std::vector<std::uint32_t>{1, 1, 0, 0, 0}));
  EXPECT_EQ(r.lines[4], verified(5, 3, offset, L"TDv2", tracks[4].entries[0].checksum));
}

TEST(AlbumPass, NotCdQualityFormats) {
  // Each format changes exactly one field of {2, 44100, 16}.
  const AudioFormat formats[] = {{2, 48000, 16}, {1, 44100, 16}, {2, 44100, 24}};
  for (const AudioFormat& f : formats) {
    const Album album{{460}};
    FakeHost host;
    auto tracks = rip(album, 0, host);
    tracks[0].entries = {pressing_entry(album, 0, 3, Sum::kV2)};
    // The format is overridden after rip() wrote matching samples, so the failure can come only
    // from the format check.
    host.slot.files[tracks[0].path].format = f;
    const AlbumPassResult r = run(host, tracks);
    EXPECT_EQ(r.statuses, std::vector<std::uint32_t>{track_status::kInaccurate});
    EXPECT_EQ(r.lines[0], L"Track 1: Cannot Check: Not CD Quality");
    // It counts as cannot-check even though its status is kInaccurate.
    EXPECT_EQ(r.cannot_check_count, 1);
  }
}

TEST(AlbumPass, AFailingTrackDoesNotStopTheAlbum) {
  const Album album{{460, 460, 460, 460}};
  FakeHost host;
  auto tracks = rip(album, 0, host);
  for (std::size_t t = 0; t < 4; ++t) tracks[t].entries = {pressing_entry(album, t, 2, Sum::kV2)};
  // There are three kinds of failure. Track 1 has no file entry at all, track 2 fails to open, and
  // track 3 fails at block 3. Track 4 still verifies afterwards.
  host.slot.files.erase(tracks[0].path);
  host.slot.files[tracks[1].path].open_result = OpenResult::kOpenFailed;
  host.slot.files[tracks[2].path].fail_at_block = 3;
  const AlbumPassResult r = run(host, tracks);
  EXPECT_EQ(r.statuses, (std::vector<std::uint32_t>{3, 3, 3, 0}));
  EXPECT_EQ(r.lines[0], L"Track 1: Unable to Find Decoder");
  EXPECT_EQ(r.lines[1], L"Track 2: Unable to Open File");
  EXPECT_EQ(r.lines[2], L"Track 3: File Corrupted");
  EXPECT_EQ(r.cannot_check_count, 3);
  // No file stays open after the pass, including the one that failed mid-decode.
  EXPECT_FALSE(host.slot.open_now);
}

// Three matching tracks; the abort event is set at block 10 of track 2.
struct AbortInsideTrack2 {
  const Album album{{460, 460, 460}};
  FakeHost host;
  AlbumPassResult result;

  explicit AbortInsideTrack2(std::chrono::milliseconds abort_test_interval) {
    auto tracks = rip(album, 0, host);
    for (std::size_t t = 0; t < 3; ++t) tracks[t].entries = {pressing_entry(album, t, 2, Sum::kV2)};
    // The hook runs on each full-decode block. full_decodes == 2 selects track 2's decode, and
    // block 10 lets part of the track be summed before the abort.
    host.slot.on_full_block = [this](int block) {
      if (host.slot.full_decodes == 2 && block == 10) host.abort = true;
    };
    // The interval is passed in, so the same setup serves both abort tests.
    result = run(host, tracks, false, abort_test_interval);
  }
};

TEST(AlbumPass, AbortEndsThePassEarly) {
  const AbortInsideTrack2 pass(std::chrono::milliseconds{0});
  // Track 2 goes straight to matching with what it summed; track 3 is never
  // touched.
  EXPECT_EQ(pass.result.statuses, (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(pass.host.slot.full_decodes, 2);
  EXPECT_FALSE(pass.host.slot.open_now);

  // A host that is aborted before the start yields no lines and reads no file.
  FakeHost aborted;
  aborted.abort = true;
  EXPECT_TRUE(run(aborted, rip(pass.album, 0, aborted)).lines.empty());
  EXPECT_TRUE(aborted.prereads.empty());
}

TEST(AlbumPass, WithinATrackTheAbortEventIsTestedOnlyOncePerInterval) {
  // An interval longer than the pass: only the test at the start of each
  // track remains, so the abort inside track 2 is seen when track 3 starts.
  const AbortInsideTrack2 pass(std::chrono::hours{1});
  // Track 2 finishes its decode and verifies, and the pass stops before track 3.
  EXPECT_EQ(pass.result.statuses, (std::vector<std::uint32_t>{0, 0}));
  // 3 is one test before each of the three tracks and none inside them.
  EXPECT_EQ(pass.host.abort_tests, 3);
}
