/*
 * Turns a typed query into folded terms and tests album titles and artists against them. The
 * constructor splits the query with search_terms, maps each character through SearchFolding, and
 * merges identical folded terms into one term with a repeat count. matches_text looks for each
 * term that many times, each search starting where the last one ended. search_albums keeps the
 * candidate indexes that match.
 */
#include "ui/album_search.h"

#include <algorithm>

namespace {
bool is_separator(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
}  // namespace

std::vector<std::wstring> search_terms(std::wstring_view query) {
  // An odd number of quotes makes the whole raw query, quotes and spaces included, the single
  // term. Example: `"pink floyd" wall` gives "pink floyd" and "wall".
  if (std::count(query.begin(), query.end(), L'"') % 2 != 0) return {std::wstring(query)};
  std::vector<std::wstring> terms;
  std::wstring term;
  bool quoted = false;
  for (wchar_t c : query) {
    if (c == L'"') {
      quoted = !quoted;
    } else if (!quoted && is_separator(c)) {
      if (!term.empty()) terms.push_back(std::move(term));
      term.clear();
    } else {
      term.push_back(c);
    }
  }
  if (!term.empty()) terms.push_back(std::move(term));
  return terms;
}

AlbumQuery::AlbumQuery(std::wstring_view query, const SearchFolding& folding) : folding_(folding) {
  for (const std::wstring& term : search_terms(query)) {
    std::wstring keys;
    keys.reserve(term.size());
    for (wchar_t c : term) keys.push_back(folding.key(c));
    // Terms that match the same texts count as one term named again.
    auto same = std::find_if(terms_.begin(), terms_.end(), [&](const Term& t) { return t.keys == keys; });
    if (same != terms_.end()) ++same->times;
    else terms_.push_back({std::move(keys), 1});
  }
}

// This is a plain scan that tries every start position and returns the end of the match, so repeat
// searches cannot overlap. Example: keys "aeon" against "Æon": the key of Æ equals ae_key and the
// keys read 'a','e', so j becomes 2 while p moves one step; 'o' and 'n' then match, and the result
// is 3.
std::size_t AlbumQuery::find(std::wstring_view text, std::size_t from, std::wstring_view keys) const {
  const std::size_t m = keys.size();
  for (std::size_t start = from; start < text.size(); ++start) {
    std::size_t j = 0;
    std::size_t p = start;
    while (j < m && p < text.size()) {
      const wchar_t k = folding_.key(text[p]);
      if (k == keys[j]) {
        ++j;
      } else if (j + 1 < m && ((k == folding_.ae_key() && keys[j] == L'a' && keys[j + 1] == L'e') ||
                               (k == folding_.sharp_s_key() && keys[j] == L's' && keys[j + 1] == L's'))) {
        j += 2;
      } else {
        break;
      }
      ++p;
    }
    if (j == m) return p;
  }
  return std::wstring_view::npos;
}

bool AlbumQuery::matches_text(std::wstring_view text) const {
  for (const Term& term : terms_) {
    std::size_t from = 0;
    // A term named n times must occur n times in a row, with each search starting after the
    // previous end.
    for (int n = 0; n < term.times; ++n) {
      from = find(text, from, term.keys);
      if (from == std::wstring_view::npos) return false;
    }
  }
  return true;
}

std::vector<std::size_t> search_albums(const std::vector<AlbumRecord>& albums,
                                       std::span<const std::size_t> candidates, const AlbumQuery& query) {
  std::vector<std::size_t> found;
  for (std::size_t a : candidates)
    if (a < albums.size() && query.matches(albums[a])) found.push_back(a);
  return found;
}
