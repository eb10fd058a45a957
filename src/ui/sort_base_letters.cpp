#include "ui/sort_base_letters.h"

#include <array>

#include "base/text_convert.h"

namespace {
// 173 letters. ÿ, Ĥ, ĥ, Ħ, ħ and Ð are not in it, so they sort as "_";
// ð sorts as o.
constexpr BaseLetterGroup kGroups[] = {
    {u'A', u"ÀÁÂÃÄÅĀĂĄ"},  {u'C', u"ÇĆĈĊČ"},      {u'D', u"ĎĐ"},        {u'E', u"ÈÉÊËĒĔĖĘĚ"},
    {u'G', u"ĜĞĠĢ"},       {u'I', u"ÌÍÎÏĨĪĬĮİ"},  {u'J', u"Ĵ"},         {u'K', u"Ķ"},
    {u'L', u"ĹĻĽĿŁ"},      {u'N', u"ÑŃŅŇŊ"},      {u'O', u"ÒÓÔÕÖØŌŎŐ"}, {u'R', u"ŔŖŘ"},
    {u'S', u"ŚŜŞŠ"},       {u'T', u"ŢŤŦ"},        {u'U', u"ÙÚÛÜŨŪŬŮŰŲ"}, {u'W', u"Ŵ"},
    {u'Y', u"ÝŶŸ"},        {u'Z', u"ŹŻŽ"},        {u'a', u"àáâãäåāăą"}, {u'c', u"çćĉċč"},
    {u'd', u"ďđ"},         {u'e', u"èéêëēĕėęě"},  {u'g', u"ĝğġģ"},      {u'i', u"ìíîïĩīĭįı"},
    {u'j', u"ĵ"},          {u'k', u"ķ"},          {u'o', u"ðòóôõöøōŏő"}, {u'l', u"ĺļľŀł"},
    {u'n', u"ñńņňŉŋ"},     {u'r', u"ŕŗř"},        {u's', u"śŝşš"},      {u't', u"ţťŧ"},
    {u'u', u"úùûüũūŭůűų"}, {u'w', u"ŵ"},          {u'y', u"ýŷ"},        {u'z', u"źżž"},
};

// The folds of U+0080..U+017F, which holds every letter of the table (a
// letter outside would stop the compilation of kFolds).
constexpr char16_t kFirst = 0x80;
constexpr char16_t kEnd = 0x180;

constexpr std::array<wchar_t, kEnd - kFirst> make_folds() {
  std::array<wchar_t, kEnd - kFirst> folds{};
  folds.fill(L'_');
  for (const BaseLetterGroup& group : kGroups) {
    const char16_t base = group.base >= u'A' && group.base <= u'Z' ? group.base + 32 : group.base;
    for (char16_t c : group.letters) folds[c - kFirst] = static_cast<wchar_t>(base);
  }
  return folds;
}
constexpr std::array<wchar_t, kEnd - kFirst> kFolds = make_folds();
}  // namespace

std::span<const BaseLetterGroup> sort_base_letter_groups() { return kGroups; }

wchar_t sort_fold(wchar_t c) {
  const auto code = static_cast<unsigned long>(c);
  if (code < kFirst) return ascii_lower(c);
  if (code < kEnd) return kFolds[code - kFirst];
  return L'_';
}
