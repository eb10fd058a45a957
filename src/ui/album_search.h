// The album search: a query of terms against the titles and artists of the
// albums of a category.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/album_records.h"
#include "ui/search_folding.h"

// The terms of a query. Space, tab, CR and LF separate terms; a double
// quote starts or ends a part in which they belong to the term, and the
// quotes themselves are dropped. With unbalanced quotes the whole query,
// unchanged, is the only term. Empty terms are dropped.
std::vector<std::wstring> search_terms(std::wstring_view query);

class AlbumQuery {
 public:
  AlbumQuery(std::wstring_view query, const SearchFolding& folding);

  // Whether `text` holds every term, a term that the query names n times
  // n times one after the other without overlap. Characters compare
  // loosely (SearchFolding); AE, ae and ss of a term also match the single
  // letters Æ, æ and ß of the text.
  bool matches_text(std::wstring_view text) const;
  // The title and the artist are tested separately: one of them must hold
  // every term.
  bool matches(const AlbumRecord& album) const { return matches_text(album.title) || matches_text(album.artist); }

 private:
  struct Term {
    std::wstring keys;
    int times;
  };
  // The end of the first occurrence of `keys` in `text` at or after `from`;
  // npos when there is none.
  std::size_t find(std::wstring_view text, std::size_t from, std::wstring_view keys) const;

  const SearchFolding& folding_;
  std::vector<Term> terms_;
};

// The albums of `candidates` that match, in their order.
std::vector<std::size_t> search_albums(const std::vector<AlbumRecord>& albums,
                                       std::span<const std::size_t> candidates, const AlbumQuery& query);
