// Wide text to the ANSI code page, the form in which the network services
// get their request text. The test prefix's ANSI code page is 1252.
#include <gtest/gtest.h>

#include <string>

#include "base/text_convert.h"
#include "base/xfile.h"

TEST(TextConvert, WideToAnsi) {
  EXPECT_EQ(wide_to_ansi(L""), "");
  EXPECT_EQ(wide_to_ansi(L"0000000A;1000\r\n"), "0000000A;1000\r\n");
  EXPECT_EQ(wide_to_ansi(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(wide_to_ansi(L"caf\u00e9"), "caf\xe9");
  EXPECT_EQ(ansi_to_wide(wide_to_ansi(L"caf\u00e9")), L"caf\u00e9");
  EXPECT_EQ(wide_to_ansi(L"\u4e2d"), "?");  // not in the code page
}
