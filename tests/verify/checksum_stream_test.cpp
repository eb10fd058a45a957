/*
 * Checks the two sums ChecksumStream keeps per candidate offset, the word kernels behind them, the
 * order of offset candidates, and the search that matches a sector's sum at shifted positions. By
 * the definition used below, each word is multiplied by a running 32-bit multiplier into a 64-bit
 * product; TDv1 adds the product's low half and TDv2 adds its low and high halves, both wrapping
 * modulo 2^32. Every test builds its words in memory, from synthetic::pressing_word or zeros, and
 * compares the code under test with sums worked out directly.
 */
#include "verify/checksum_stream.h"

#include <gtest/gtest.h>

#include <utility>

#include "verify/candidate_list.h"
#include "verify/offset_search.h"
#include "verify/synthetic_album.h"

namespace {
// Sums of a one-track album of 10 sectors at offset 0 after changing the
// track word whose multiplier is m.
std::pair<std::uint32_t, std::uint32_t> sums_with_word_changed(std::int64_t m) {
  // kEdge zero words pad each side of 5880 track words, which is 10 sectors of 588 words.
  std::vector<std::uint32_t> stream(synthetic::kEdge + 5880 + synthetic::kEdge, 0);
  // Only the track words get content; the padding stays zero.
  for (std::size_t i = 0; i < 5880; ++i) stream[synthetic::kEdge + i] = synthetic::pressing_word(static_cast<int>(i));
  // Multiplier m belongs to track word m - 1, since multipliers start at 1; m = 0 changes nothing
  // and gives the base sums. The XOR flips the lowest bit of each 16-bit half of that word.
  if (m > 0) stream[synthetic::kEdge + m - 1] ^= 0x10001;
  // One candidate, offset 0, over 10 sectors, with both flags set; the test below calls this a
  // one-track album.
  ChecksumStream s({0}, 10, true, true);
  s.feed(stream.data(), stream.size());
  return {s.candidates()[0].tdv1_sum, s.candidates()[0].tdv2_sum};
}
}  // namespace

TEST(ChecksumStream, OneTrackAlbumLeavesOutBothEdges) {
  const auto base = sums_with_word_changed(0);
  const std::int64_t n = 5880;
  // With n = 5880, changes at multipliers 1 and 2939 at the front and at 2941 and 5880 at the back
  // leave both sums at the base, so those edge words are not counted.
  for (std::int64_t m : {std::int64_t{1}, std::int64_t{2939}, n - 2939, n}) EXPECT_EQ(sums_with_word_changed(m), base) << m;
  // n - 2940 is also 2940, so both entries test the single multiplier that the two edges leave in
  // a 10-sector track, and both sums must move.
  for (std::int64_t m : {std::int64_t{2940}, n - 2940}) {
    const auto changed = sums_with_word_changed(m);
    EXPECT_NE(changed.first, base.first) << m;
    EXPECT_NE(changed.second, base.second) << m;
  }
}

TEST(ChecksumStream, TheHighHalfOfEveryProductGoesIntoTDv2) {
  // Multipliers 2940 and 2941 of a first track: (2940 + 2941) x 0xFFFFFFFF.
  std::vector<std::uint32_t> stream(2940 + 2941, 0);
  // Indices 5879 and 5880 are the last two words, at multipliers 2940 and 2941 as the comment
  // above states; all other words are zero, so only these two products count.
  stream[2940 + 2939] = stream[2940 + 2940] = 0xFFFFFFFF;
  // The 5881 words fall far short of 100 sectors (58800 words), so only the leading edge applies.
  ChecksumStream s({0}, 100, true, false);
  s.feed(stream.data(), stream.size());
  // Both products pass 32 bits: 2940 x 0xFFFFFFFF is 2940 x 2^32 - 2940, so its high half is 2939.
  const std::uint64_t p1 = 2940ull * 0xFFFFFFFF, p2 = 2941ull * 0xFFFFFFFF;
  EXPECT_EQ(s.candidates()[0].tdv1_sum, static_cast<std::uint32_t>(p1 + p2));
  // TDv2 adds each product's low and high halves, and the total wraps to 32 bits.
  EXPECT_EQ(s.candidates()[0].tdv2_sum,
            static_cast<std::uint32_t>(static_cast<std::uint32_t>(p1) + (p1 >> 32) + static_cast<std::uint32_t>(p2) + (p2 >> 32)));
}

TEST(CandidateList, SearchResultsThenTheCarriedOffset) {
  std::vector<std::int32_t> seventeen;
  // seventeen holds 1 to 17, and sixteen holds the first 16 of them.
  for (int i = 0; i < 17; ++i) seventeen.push_back(i + 1);
  const std::vector<std::int32_t> sixteen(seventeen.begin(), seventeen.end() - 1);
  struct Case {
    std::vector<std::int32_t> found;
    std::int32_t carried;
    std::vector<std::int32_t> expected;
  } cases[] = {
      {{}, kNoCarriedOffset, {0}},
      {{}, 30, {0, 30}},
      {{}, 0, {0}},
      {{5, -5, 5, 12}, -5, {5, -5, 12}},
      {seventeen, 99, sixteen},
      {sixteen, 99, sixteen},
  };
  // The cases show that 0 is used only when nothing was found, duplicates drop while first-seen
  // order stays, the carried offset is appended only if it is new, and the list stops at 16
  // entries, at which point the carried offset is dropped too.
  for (const auto& c : cases) EXPECT_EQ(build_candidate_list(c.found, c.carried), c.expected);
}

TEST(ChecksumStream, KernelsMatchTheDefinitionForEveryLengthMultiplierAndGroupSize) {
  const auto words = [] {
    std::vector<std::uint32_t> w(64);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = synthetic::pressing_word(static_cast<int>(i), 7);
    // A full word makes the high half of its product nonzero even at multiplier 1, so TDv2 departs
    // from TDv1.
    w[3] = 0xFFFFFFFF;
    return w;
  }();
  // Both sums from the definition, starting from 7 and 9.
  const auto expected = [&](std::size_t start, std::size_t count, std::uint32_t m) {
    // Starting at 7 and 9 rather than 0 checks that the kernels add onto existing sums instead of
    // overwriting them.
    std::pair<std::uint32_t, std::uint32_t> want{7, 9};
    for (std::size_t i = 0; i < count; ++i, ++m) {
      const std::uint64_t p = static_cast<std::uint64_t>(m) * words[start + i];
      want.first += static_cast<std::uint32_t>(p);
      want.second += static_cast<std::uint32_t>(p) + static_cast<std::uint32_t>(p >> 32);
    }
    return want;
  };
  // 0xFFFFFFF0 wraps to 0 after 16 words, because the multiplier is 32-bit in both the kernels and
  // the definition.
  for (std::uint32_t first : {1u, 2940u, 0xFFFFFFF0u}) {
    // Starts 0 to 2 move the data pointer off its usual alignment.
    for (std::size_t start = 0; start < 3; ++start) {
      // count runs from 0, an empty run, up to the end of the words.
      for (std::size_t count = 0; count + start <= words.size(); ++count) {
        const auto want = expected(start, count, first);
        std::uint32_t v1 = 7, v2 = 9;
        sum_words(words.data() + start, count, first, v1, v2);
        ASSERT_EQ(std::make_pair(v1, v2), want) << first << " " << start << " " << count;
        // Groups of every size the grouped kernel splits differently, each
        // alignment with its own multipliers.
        for (std::size_t n = 1; n <= 9; ++n) {
          std::vector<AlignedSums> sums(n);
          // Each entry gets first + 977 x a as its multiplier, which also wraps near 0xFFFFFFF0,
          // and starts from sums 7 and 9.
          for (std::size_t a = 0; a < n; ++a) sums[a] = {first + static_cast<std::uint32_t>(a * 977), 7, 9};
          sum_words_together(words.data() + start, count, sums.data(), n);
          for (std::size_t a = 0; a < n; ++a)
            ASSERT_EQ(std::make_pair(sums[a].tdv1, sums[a].tdv2), expected(start, count, sums[a].first_multiplier))
                << first << " " << start << " " << count << " group " << n << "/" << a;
        }
      }
    }
  }
}

TEST(OffsetSearch, FindsEveryShiftOfSector450InRisingDistance) {
  std::vector<std::uint32_t> window(kOffsetSearchWords);
  for (std::size_t i = 0; i < window.size(); ++i) window[i] = synthetic::pressing_word(static_cast<int>(i), 3);
  // Sector 450 shifted by k, summed from the definition.
  const auto shifted = [&](int k) {
    std::uint32_t sum = 0;
    // Weights 1 to 588 over the 588 words from index 2940 + k, wrapping mod 2^32; at k = 2351 the
    // last word read is 5878.
    for (std::uint32_t i = 1; i <= 588; ++i) sum += i * window[2940 + k + i - 1];
    return sum;
  };
  // Only the third field carries a sum here. The entries with 0 and 0x0BADF00D match no shift.
  // Distances are 0, 1, 1, 1000, 2351 and 2351; -1 comes before 1 and -2351 before 2351 because
  // their entries come first.
  const std::vector<TDTrackEntry> entries = {
      {2, 0, shifted(-2351), 0}, {2, 0, shifted(1000), 0}, {2, 0, 0, 0},
      {2, 0, shifted(0), 0},     {2, 0, shifted(-1), 0},   {2, 0, 0x0BADF00D, 0},
      {2, 0, shifted(2351), 0},  {2, 0, shifted(1), 0},
  };
  // Rising distance; within one distance, entries in their order.
  EXPECT_EQ(find_offset_candidates(window.data(), entries), (std::vector<std::int32_t>{0, -1, 1, 1000, -2351, 2351}));
}
