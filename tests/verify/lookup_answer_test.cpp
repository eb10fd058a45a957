// The bounds on a lookup answer: at most 99 track lengths and a few
// identifiers.
#include "verify/lookup_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring identifiers(std::size_t count) {
  std::wstring list;
  for (std::size_t i = 0; i < count; ++i) list += (i ? L"#" : L"") + std::wstring(L"002-00009c40-0001adb1-0b019002");
  return list;
}

std::wstring lengths(std::size_t count) {
  std::wstring text;
  for (std::size_t i = 0; i < count; ++i) text += L";" + std::to_wstring(10000 + i);
  return text;
}

TEST(LookupAnswer, BoundsOnLengthsAndIdentifiers) {
  struct Case {
    std::wstring answer;
    bool usable;
  };
  const Case cases[] = {
      {L"", true},
      {identifiers(1), true},
      {identifiers(1) + lengths(2), true},
      {identifiers(1) + lengths(kMaxDiscTracks), true},
      {identifiers(1) + lengths(kMaxDiscTracks + 1), false},
      {identifiers(1) + lengths(300), false},
      {identifiers(kMaxAnswerIdentifiers) + lengths(12), true},
      {identifiers(kMaxAnswerIdentifiers + 1), false},
      {identifiers(201) + lengths(2), false},
      {L"a##########b;1", false},  // empty parts count as well
      {L";1;2", true},
      {L"a;b#c#d#e#f#g#h#i#j", true},  // a "#" among the lengths joins no identifiers
  };
  for (const Case& c : cases) EXPECT_EQ(lookup_answer_usable(c.answer), c.usable) << c.answer.substr(0, 80);
}

}  // namespace
