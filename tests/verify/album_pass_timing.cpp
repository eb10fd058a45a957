// Whole album pass against decoding alone, on the same files in the same
// process: bench/album_pass_ratio.py makes the album and the records and
// runs this program under wine.
//   album_pass_timing ROUNDS RECORDS TRACK...
// Prints "decode_ms=%.1f pass_ms=%.1f ratio=%.3f ... preread_ms=%.1f", the
// best round of each; median_round_ratio, the middle one of the rounds'
// own ratios (each round decodes and passes back to back, in turns, so slow
// spells of the machine tend to hit both); all_rounds_ratio, all passes
// against all decodes; preread_ms, the pass's whole-file reading alone.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <limits>

#include "audio/program_folder.h"
#include "shell/xevent.h"
#include "support/paths.h"
#include "verify/disk_preread.h"
#include "verify/plugin_track_decoder.h"
#include "verify/record_files.h"
#include "verify/sample_words.h"
#include "verify/worker_album_pass.h"

namespace {
// Wall time in milliseconds. The thread's CPU time would be immune to
// other work on the machine but comes in 10 ms steps under wine, too coarse
// for a 5 % margin; the best of several rounds stands in for a quiet machine.
double now_ms() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Decodes a file to its end the way the checksum pass does; returns its
// sample frames (stereo 16-bit).
std::uint64_t decode_only(const std::wstring& path, clSvDecoder& slot) {
  PluginTrackDecoder decoder(slot);
  AudioFormat format;
  if (decoder.open(path, DecodePurpose::kFullDecode, format) != OpenResult::kOpened) return 0;
  std::uint64_t bytes = 0;
  DecodedBlock block;
  while (decoder.decode_block(block)) {
    if (block.data) bytes += block.bytes;
    if (block.end_of_stream) break;
  }
  return bytes / 4;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: album_pass_timing ROUNDS RECORDS TRACK...\n");
    return 1;
  }
  const int rounds = std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10)));
  // The plug-ins of the build's runtime layout.
  set_program_folder_override(dist_folder());
  const std::vector<std::wstring> records{argv[2]};
  clSvDecoder slot;
  std::vector<TDTrackCheck> tracks;
  for (int i = 3; i < argc; ++i) {
    TDTrackCheck t;
    t.track_number = i - 2;
    t.path = argv[i];
    t.length = static_cast<std::int32_t>(decode_only(t.path, slot) / kWordsPerSector);
    tracks.push_back(t);
  }
  const XEvent never_aborted = XEvent::adopt(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  double best_decode = std::numeric_limits<double>::max();
  double best_preread = std::numeric_limits<double>::max();
  double best_pass = std::numeric_limits<double>::max();
  std::size_t verified = 0;
  std::vector<double> round_ratios;
  double all_decode = 0;
  double all_pass = 0;
  const auto time_decode = [&] {
    const double start = now_ms();
    for (const auto& t : tracks) decode_only(t.path, slot);
    return now_ms() - start;
  };
  const auto time_pass = [&] {
    const double start = now_ms();
    std::vector<TDTrackCheck> album = tracks;
    read_record_files(records, album);
    const AlbumPassResult result = run_album_pass(album, false, never_aborted, slot);
    verified = static_cast<std::size_t>(std::count(result.statuses.begin(), result.statuses.end(), 0u));
    return now_ms() - start;
  };
  for (int r = 0; r < rounds; ++r) {
    // Every other round passes first, so that neither side always runs
    // straight after the other.
    double decode_ms, pass_ms;
    if (r % 2 == 0) {
      decode_ms = time_decode();
      pass_ms = time_pass();
    } else {
      pass_ms = time_pass();
      decode_ms = time_decode();
    }
    best_decode = std::min(best_decode, decode_ms);
    best_pass = std::min(best_pass, pass_ms);
    all_decode += decode_ms;
    all_pass += pass_ms;
    round_ratios.push_back(pass_ms / decode_ms);
  }
  for (int r = 0; r < rounds; ++r) {
    const double start = now_ms();
    for (const auto& t : tracks) preread_file_exclusive(t.path, [&] { return never_aborted.is_set(); });
    best_preread = std::min(best_preread, now_ms() - start);
  }
  std::sort(round_ratios.begin(), round_ratios.end());
  std::printf(
      "decode_ms=%.1f pass_ms=%.1f ratio=%.3f median_round_ratio=%.3f all_rounds_ratio=%.3f verified=%zu "
      "preread_ms=%.1f\n",
      best_decode, best_pass, best_pass / best_decode, round_ratios[round_ratios.size() / 2], all_pass / all_decode,
      verified, best_preread);
  return 0;
}
