#include "ui/album_search.h"

#include <gtest/gtest.h>

#include "ui/test_lower_case.h"

namespace {
const SearchFolding& folding() {
  static const SearchFolding f(test_lower_case);
  return f;
}

AlbumRecord album(std::wstring artist, std::wstring title) {
  AlbumRecord a;
  a.artist = std::move(artist);
  a.title = std::move(title);
  return a;
}
}  // namespace

TEST(SearchTerms, SeparatorsQuotesAndUnbalancedQuotes) {
  using Terms = std::vector<std::wstring>;
  const struct {
    const wchar_t* query;
    Terms terms;
  } cases[] = {
      {L"  one\ttwo\r\nthree ", {L"one", L"two", L"three"}},
      {L"\"dark side\" moon", {L"dark side", L"moon"}},
      {L"a\"b c\"d", {L"ab cd"}},
      {L"\"\" x \"\"", {L"x"}},
      {L"\"in\ttab\"", {L"in\ttab"}},
      // Unbalanced: the whole query, quote and spaces included.
      {L"\"dark side ", {L"\"dark side "}},
      {L"a \"b\" \"c", {L"a \"b\" \"c"}},
      {L"", {}},
      {L" \t", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(search_terms(c.query), c.terms) << c.query;
}

TEST(AlbumQuery, MatchesTitleOrArtistByLooseComparison) {
  const struct {
    const wchar_t* query;
    const wchar_t* artist;
    const wchar_t* title;
    bool matches;
  } cases[] = {
      // Case and accents, either way round.
      {L"blue", L"Someone", L"BLUE TRAIN", true},
      {L"beyonce", L"Beyoncé", L"Lemonade", true},
      {L"BEYONCÉ", L"beyonce", L"x", true},
      {L"sigur ros", L"Sigur Rós", L"( )", true},
      {L"lodz", L"x", L"Łódź Nights", true},
      {L"\u212Bngstrom", L"x", L"angstrom", true},  // through its lower-case form
      {L"džaz", L"x", L"DŽAZ", true},
      {L"джаз", L"x", L"ДЖАЗ Live", true},  // the injected lower-casing
      // Symbols and full-width forms.
      {L"r", L"x", L"®", true},
      {L"!hola", L"x", L"¡Hola", true},
      {L"don't", L"x", L"Don\u2019t Stop", true},
      {L"abc1", L"x", L"\xFF21\xFF42\xFF43\xFF11", true},
      // AE, ae and ss against the single letters; one letter is not enough.
      {L"aether", L"x", L"Æther", true},
      {L"AEther", L"x", L"æther", true},
      {L"strasse", L"x", L"Straße", true},
      {L"a", L"x", L"Æ", false},
      {L"æ", L"x", L"ae", false},
      // Words must be in one of the two texts.
      {L"miles blue", L"Miles Davis", L"Kind of Blue", false},
      {L"kind blue", L"Miles Davis", L"Kind of Blue", true},
      // Quotes: the words next to each other with one space.
      {L"\"of blue\"", L"x", L"Kind of Blue", true},
      {L"\"kind blue\"", L"x", L"Kind of Blue", false},
      {L"\"of  blue\"", L"x", L"Kind of Blue", false},
      // Only an opening quote: the quote is part of the single term.
      {L"\"hello", L"x", L"Say \"Hello World", true},
      {L"\"hello", L"x", L"Hello World", false},
      // A repeated term needs separate, non-overlapping occurrences.
      {L"la la", L"x", L"La La Land", true},
      {L"la LA", L"x", L"La Vida", false},
      {L"aa aa", L"x", L"aaa", false},
      {L"aa aa", L"x", L"aaaa", true},
      {L"la la", L"La Vida", L"La Vida", false},
      // No terms: everything matches.
      {L"  ", L"x", L"y", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlbumQuery(c.query, folding()).matches(album(c.artist, c.title)), c.matches) << c.query << " / "
                                                                                          << c.title;
}

TEST(AlbumQuery, SearchKeepsTheOrderOfTheCandidates) {
  const std::vector<AlbumRecord> albums = {album(L"Blue", L"a"), album(L"x", L"b"), album(L"y", L"Blue Note"),
                                           album(L"z", L"blüe")};
  const std::vector<std::size_t> candidates = {3, 2, 1, 0};
  EXPECT_EQ(search_albums(albums, candidates, AlbumQuery(L"blue", folding())), (std::vector<std::size_t>{3, 2, 0}));
}
