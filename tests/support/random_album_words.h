// Random words for generated album libraries (benchmarks and timing
// programs): syllables with accents and letters that fold, and now and then
// a number, so that search, folding and the natural sort all have work.
#pragma once
#include <iterator>
#include <random>
#include <string>

inline std::wstring random_album_words(std::mt19937& random, int count) {
  static const wchar_t* const kSyllables[] = {L"ka",  L"l\u00E9", L"mo",  L"\u00F1u", L"sa\u00DF", L"z\u00F8",
                                              L"RI",  L"t\u00E1", L"ven", L"d\u00F6",  L"\u00C6r",  L"\u0141a",
                                              L"\u00E7o", L"ber", L"Nu",  L"gh\u00EF", L"\u0160to", L"lu"};
  std::uniform_int_distribution<int> syllable(0, static_cast<int>(std::size(kSyllables)) - 1), length(1, 3),
      digit(0, 9);
  std::wstring text;
  for (int w = 0; w < count; ++w) {
    if (w) text += L' ';
    for (int s = length(random); s > 0; --s) text += kSyllables[syllable(random)];
    if (digit(random) == 0) text += std::to_wstring(digit(random) * 7);
  }
  return text;
}
