/*
 * Pins three text helpers: the hex form of a 16-byte identifier, the layout of temporary file
 * names, and NUL-separated name lists.
 */
#include <gtest/gtest.h>

#include "base/guid_text.h"
#include "base/nul_list.h"
#include "base/temp_file_rules.h"

TEST(GuidHex, BytesInMemoryOrderHighDigitFirst) {
  const unsigned char bytes[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                   0x00, 0x0F, 0xF0, 0xFF, 0x10, 0x9A, 0xa5, 0x5a};
  // Each byte becomes two upper-case digits in memory order, high digit first. The input byte 0xa5
  // still prints as A5.
  EXPECT_EQ(guid_hex(bytes), L"0123456789ABCDEF000FF0FF109AA55A");
}

TEST(TempFileName, PrefixIdentifierCounterAndExtension) {
  EXPECT_EQ(temp_file_name(L"C:\\T\\", L"_TD", L"ABC", 7, L".txt"), L"C:\\T\\_TD-ABC-7.txt");
  // The counter is printed in full decimal even beyond 32 bits, and an empty extension adds
  // nothing.
  EXPECT_EQ(temp_file_name(L"C:\\T\\", L"eRR", L"ABC", 12345678901ull, L""), L"C:\\T\\eRR-ABC-12345678901");
}

TEST(DoubleNulList, NulAfterEachNameOneMoreAtTheEndAndEmptyNamesSpelledOut) {
  EXPECT_EQ(double_nul_list({L"genre", L"", L"TallydiscResult"}),
            std::wstring(L"genre\0[Empty]\0TallydiscResult\0\0", 31));
  EXPECT_EQ(double_nul_list({L"C:\\a b.flac"}), std::wstring(L"C:\\a b.flac\0\0", 13));
}
