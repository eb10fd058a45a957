// What the search folds, so that a query typed on a plain keyboard finds
// titles written with accents, typographic punctuation or full-width forms:
//  - Latin-1 symbols that look like an ASCII character (the inverted marks,
//    the registered sign as R, superscript digits...) and the typographic
//    apostrophes and dashes that titles often carry;
//  - letters with diacritics, stroked letters and the other single-letter
//    forms of Latin-1, Latin Extended-A and (with one diacritic over an
//    ASCII letter) Latin Extended-B, to their base letter, keeping its case;
//  - the full-width forms U+FF01..U+FF5E.
// Left out: characters without a one-character ASCII counterpart (the
// currency sign, the vulgar fractions, the ligatures IJ and OE). AE, ae and
// ss meet the letters Æ, æ and ß through a rule of their own.
#include "ui/search_fold_table.h"

namespace {
constexpr SearchFoldGroup kGroups[] = {
    // Symbols.
    {u' ', u"\u00A0"},
    {u'!', u"¡"},
    {u'"', u"¨"},
    {u'\'', u"´\u2018\u2019"},
    {u'+', u"±"},
    {u',', u"¸"},
    {u'-', u"¬\u00AD¯\u2013\u2014"},
    {u'.', u"·"},
    {u'/', u"÷"},
    {u'1', u"¹"},
    {u'2', u"²"},
    {u'3', u"³"},
    {u'<', u"«"},
    {u'>', u"»"},
    {u'?', u"¿"},
    {u'C', u"©"},
    {u'L', u"£"},
    {u'P', u"¶"},
    {u'R', u"®"},
    {u'S', u"§"},
    {u'Y', u"¥"},
    {u'a', u"ª"},
    {u'c', u"¢"},
    {u'o', u"°º"},
    {u'u', u"µ"},
    {u'x', u"×"},
    {u'|', u"¦"},
    // Letters.
    {u'A', u"ÀÁÂÃÄÅĀĂĄǍȀȂȦ"},
    {u'a', u"àáâãäåāăąǎȁȃȧ"},
    {u'C', u"ÇĆĈĊČ"},
    {u'c', u"çćĉċč"},
    {u'D', u"ÐĎĐ"},
    {u'd', u"ðďđ"},
    {u'E', u"ÈÉÊËĒĔĖĘĚȄȆȨ"},
    {u'e', u"èéêëēĕėęěȅȇȩ"},
    {u'G', u"ĜĞĠĢǦǴ"},
    {u'g', u"ĝğġģǧǵ"},
    {u'H', u"ĤĦȞ"},
    {u'h', u"ĥħȟ"},
    {u'I', u"ÌÍÎÏĨĪĬĮİǏȈȊ"},
    {u'i', u"ìíîïĩīĭįıǐȉȋ"},
    {u'J', u"Ĵ"},
    {u'j', u"ĵǰ"},
    {u'K', u"ĶǨ"},
    {u'k', u"ķĸǩ"},
    {u'L', u"ĹĻĽĿŁ"},
    {u'l', u"ĺļľŀł"},
    {u'N', u"ÑŃŅŇŊǸ"},
    {u'n', u"ñńņňŉŋǹ"},
    {u'O', u"ÒÓÔÕÖØŌŎŐƠǑǪȌȎȮ"},
    {u'o', u"òóôõöøōŏőơǒǫȍȏȯ"},
    {u'P', u"Þ"},
    {u'p', u"þ"},
    {u'R', u"ŔŖŘȐȒ"},
    {u'r', u"ŕŗřȑȓ"},
    {u'S', u"ŚŜŞŠȘ"},
    {u's', u"śŝşšſș"},
    {u'T', u"ŢŤŦȚ"},
    {u't', u"ţťŧț"},
    {u'U', u"ÙÚÛÜŨŪŬŮŰŲƯǓȔȖ"},
    {u'u', u"ùúûüũūŭůűųưǔȕȗ"},
    {u'W', u"Ŵ"},
    {u'w', u"ŵ"},
    {u'Y', u"ÝŶŸȲ"},
    {u'y', u"ýÿŷȳ"},
    {u'Z', u"ŹŻŽ"},
    {u'z', u"źżž"},
};
}  // namespace

std::span<const SearchFoldGroup> search_fold_groups() { return kGroups; }

std::vector<std::pair<char16_t, char16_t>> search_fold_pairs() {
  std::vector<std::pair<char16_t, char16_t>> pairs;
  for (const SearchFoldGroup& group : kGroups)
    for (char16_t c : group.sources) pairs.emplace_back(c, group.target);
  for (char32_t c = kFullWidthFirst; c <= kFullWidthLast; ++c)
    pairs.emplace_back(static_cast<char16_t>(c), static_cast<char16_t>(c - kFullWidthDistance));
  return pairs;
}
