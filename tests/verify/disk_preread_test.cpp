#include "verify/disk_preread.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {
constexpr std::uint64_t kFileBytes = 1 << 20;
constexpr std::uint64_t kPiece = 65536;
}  // namespace

TEST(DiskPreread, StopIsNoticedBetweenPieces) {
  TempFolder folder;
  const std::wstring path = folder.write(L"track.flac", std::string(kFileBytes, 'x'));
  const struct {
    int asks_before_stop;  // the abort test answers no this often, then yes
    std::uint64_t expected_bytes;
  } cases[] = {
      {0, 0},                 // stopped while waiting for the disk
      {1, kPiece},            // stopped during the first piece
      {3, 3 * kPiece},
      {1000, kFileBytes},     // never stopped: the whole file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asks_before_stop);
    int asks = 0;
    const std::uint64_t read =
        preread_file_exclusive(path, [&] { return asks++ >= c.asks_before_stop; }, std::chrono::milliseconds(0));
    EXPECT_EQ(read, c.expected_bytes);
  }
  EXPECT_EQ(preread_file_exclusive(folder.file(L"missing.flac"), [] { return false; }), 0u);
}
