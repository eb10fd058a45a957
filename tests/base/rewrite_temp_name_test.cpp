/*
 * Checks how a rewrite's temporary name is built from a target path, a 16-byte identifier and a
 * counter, and that the recogniser accepts only names that builder can produce for that same file.
 * The name is the path, a dot, the identifier as 32 upper-case hex digits, an optional counter,
 * then ".rewrite.tmp".
 */
#include "base/rewrite_temp_name.h"

#include <gtest/gtest.h>

namespace {
const unsigned char kGuid[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
}  // namespace

TEST(SafeRewriteTempName, Layout) {
  // Counter 0 leaves the counter segment out entirely. Any other value, such as 7, appears in
  // decimal between the identifier and ".rewrite.tmp".
  EXPECT_EQ(safe_rewrite_temp_name(L"C:\\d\\f.bin", kGuid, 0),
            L"C:\\d\\f.bin.0123456789ABCDEF0011223344556677.rewrite.tmp");
  EXPECT_EQ(safe_rewrite_temp_name(L"C:\\d\\f.bin", kGuid, 7),
            L"C:\\d\\f.bin.0123456789ABCDEF0011223344556677.7.rewrite.tmp");
}

// Accepted counters have one or two digits and no leading zero: 7 and 99 pass, while 100, 07 and
// an empty segment fail. The file part and the suffix match in any case, but the identifier must
// be exactly 32 upper-case hex digits.
TEST(SafeRewriteTempName, OnlyOurOwnTemporaryFilesOfThatFileAreRecognised) {
  const std::wstring hex = L"0123456789ABCDEF0011223344556677";
  const struct {
    std::wstring candidate;
    bool ours;
  } cases[] = {
      {L"f.bin." + hex + L".rewrite.tmp", true},
      {L"F.BIN." + hex + L".REWRITE.TMP", true},  // the file system ignores case
      {L"f.bin." + hex + L".7.rewrite.tmp", true},
      {L"f.bin." + hex + L".99.rewrite.tmp", true},
      {L"f.bin." + hex + L".100.rewrite.tmp", false},
      {L"f.bin." + hex + L".07.rewrite.tmp", false},
      {L"f.bin." + hex + L"..rewrite.tmp", false},
      {L"f.bin." + hex.substr(1) + L".rewrite.tmp", false},
      {L"f.bin." + hex + L"0.rewrite.tmp", false},
      {L"f.bin.0123456789abcdef0011223344556677.rewrite.tmp", false},  // we write upper case
      {L"f.bin.notes.rewrite.tmp", false},
      {L"g.bin." + hex + L".rewrite.tmp", false},
      {L"xf.bin." + hex + L".rewrite.tmp", false},
      {L"f.bin." + hex + L".rewrite.tmp.old", false},
      {L"f.bin", false},
      {L"", false},
  };
  // Each mismatch prints its candidate text, so one failing case is named directly.
  for (const auto& c : cases) EXPECT_EQ(is_safe_rewrite_temp_name(L"f.bin", c.candidate), c.ours) << c.candidate;
}
