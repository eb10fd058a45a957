/*
 * Checks a lookup answer's length and identifier counts against the bounds from the header.
 */
#include "verify/lookup_answer.h"

#include <algorithm>

bool lookup_answer_usable(std::wstring_view answer) {
  const std::wstring_view identifiers = answer.substr(0, answer.find(L';'));
  const auto lengths = static_cast<std::size_t>(std::count(answer.begin(), answer.end(), L';'));
  // The identifiers are everything before the first ';', and n '#'s there mean n+1 identifiers:
  // "a#b;1;2" has 2 identifiers and 2 lengths.
  const auto identifier_count = static_cast<std::size_t>(std::count(identifiers.begin(), identifiers.end(), L'#')) + 1;
  return lengths <= kMaxDiscTracks && identifier_count <= kMaxAnswerIdentifiers;
}
