/*
 * Orders lists of album indexes for the three sort modes. The artist/album and title modes build
 * one sort text per album into a single buffer, compute a 64-bit prefix from its first four units,
 * and sort a permutation of positions. Ties there fall to the full text, then the raw key when
 * asked, then the original position. The newest mode sorts dated albums by time stamp and appends
 * the undated ones. compare_album_keys gives the same natural order for a single pair.
 */
#include "ui/album_sort.h"

#include <algorithm>
#include <numeric>

#include "base/text_convert.h"
#include "ui/sort_base_letters.h"

namespace {
bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int sign(long long d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
}  // namespace

namespace {
// ASCII letters lower-cased inline: the common case of the sorts' inner loops.
wchar_t fold_for_sort(wchar_t c) {
  // ASCII capitals become lower case by adding 32; other ASCII passes through unchanged, and
  // anything above goes through sort_fold.
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
  return c < 0x80 ? c : sort_fold(c);
}

// Example: "Disc 007" gives "disc " then '0', 0, 1, "7", and "Disc 10" gives "disc " then '0', 0,
// 2, "10". The length unit 1 < 2 puts 7 before 10.
void append_natural_sort_key(std::wstring& out, std::wstring_view key) {
  std::size_t i = 0;
  while (i < key.size()) {
    if (!is_digit(key[i])) {
      out.push_back(fold_for_sort(key[i++]));
      continue;
    }
    std::size_t end = i;
    while (end < key.size() && is_digit(key[end])) ++end;
    while (i + 1 < end && key[i] == L'0') ++i;
    // Leading zeros are skipped but the last digit always stays, so "000" has length 1 and keeps
    // one "0".
    const std::size_t length = end - i;
    out.push_back(L'0');
    // The length goes into two 16-bit units, high part first, so run lengths up to 2^32 - 1
    // compare correctly.
    out.push_back(static_cast<wchar_t>((length >> 16) & 0xFFFF));
    out.push_back(static_cast<wchar_t>(length & 0xFFFF));
    out.append(key.substr(i, length));
    i = end;
  }
}

void append_title_sort_text(std::wstring& out, std::wstring_view title) {
  // Only A-Z is folded; every other character sorts by its code unit.
  for (wchar_t c : title) out.push_back(c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c);
}
}  // namespace

std::wstring natural_sort_key(std::wstring_view key) {
  std::wstring out;
  append_natural_sort_key(out, key);
  return out;
}

int compare_album_keys(std::wstring_view a, std::wstring_view b) {
  // "a01" and "a1" share one natural key, so the raw comparison decides and puts "a01" first ('0'
  // < '1').
  if (int c = sign(natural_sort_key(a).compare(natural_sort_key(b)))) return c;
  return sign(a.compare(b));
}

std::optional<std::uint64_t> album_date(const AlbumRecord& album, const std::vector<FileNameRecord>& file_names) {
  if (album.tracks.empty()) return std::nullopt;
  // Only the first track dates the album; an index outside the table gives no date.
  const std::int32_t at = album.tracks.front().file_name_index;
  if (at < 0 || static_cast<std::size_t>(at) >= file_names.size()) return std::nullopt;
  const FileNameRecord& file = file_names[static_cast<std::size_t>(at)];
  // The earlier of the two stamps is the album's date.
  return std::min(file.file_stamp, file.second_stamp);
}

namespace {
// Sorts by sort texts made once per album into one buffer (then by the raw
// album keys when asked); the position in `visible` breaks ties, so equal
// albums keep their order.
template <class AppendText>
void sort_by(std::vector<std::size_t>& visible, AppendText append_text, const std::vector<AlbumRecord>& albums,
             bool raw_keys_decide) {
  // The reserve counts key and title lengths in every mode, which over-reserves for the mode that
  // uses only one of them.
  std::size_t size = 0;
  for (std::size_t a : visible) size += albums[a].key.size() + albums[a].title.size();
  std::wstring buffer;
  // Digit runs grow by three units each: a quarter more covers most keys.
  buffer.reserve(size + size / 4);
  std::vector<std::size_t> ends;
  ends.reserve(visible.size());
  for (std::size_t a : visible) {
    append_text(buffer, albums[a]);
    ends.push_back(buffer.size());
  }
  // Text x is the slice of the buffer between the previous end (or 0) and ends[x].
  auto text = [&](std::uint32_t x) {
    const std::size_t begin = x == 0 ? 0 : ends[x - 1];
    return std::wstring_view(buffer).substr(begin, ends[x] - begin);
  };
  // The first four units of each text as one number decide most
  // comparisons. Shorter texts are padded with 0 and larger units clamped,
  // which keeps the numbers in the texts' order; equal numbers compare the
  // texts.
  std::vector<std::uint64_t> prefixes(visible.size());
  for (std::uint32_t x = 0; x < prefixes.size(); ++x) {
    const std::wstring_view t = text(x);
    for (std::size_t i = 0; i < 4; ++i) {
      // Example: "abc" packs as a, b, c and a padding 0, one unit per 16 bits. A real 0 unit in a
      // text ties with the padding, and the full comparison below then decides.
      const std::uint64_t unit = i < t.size() ? std::min<std::uint64_t>(static_cast<std::uint64_t>(t[i]), 0xFFFF) : 0;
      prefixes[x] = prefixes[x] << 16 | unit;
    }
  }
  std::vector<std::uint32_t> order(visible.size());
  std::iota(order.begin(), order.end(), 0u);
  // Each step breaks ties further, down to the distinct positions, so the order is strict and
  // total and plain std::sort keeps equal albums in their input order.
  std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
    if (prefixes[x] != prefixes[y]) return prefixes[x] < prefixes[y];
    if (int c = text(x).compare(text(y))) return c < 0;
    if (raw_keys_decide) {
      if (int c = albums[visible[x]].key.compare(albums[visible[y]].key)) return c < 0;
    }
    return x < y;
  });
  std::vector<std::size_t> sorted(visible.size());
  // The sorted positions are mapped back to album indexes.
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = visible[order[i]];
  visible = std::move(sorted);
}
}  // namespace

void sort_albums(std::vector<std::size_t>& visible, SortMode mode, const std::vector<AlbumRecord>& albums,
                 const std::vector<FileNameRecord>& file_names) {
  // The switch has no default, so a mode value outside the three leaves `visible` as it was.
  switch (mode) {
    case SortMode::kArtistAlbum:
      sort_by(
          visible, [](std::wstring& out, const AlbumRecord& a) { append_natural_sort_key(out, a.key); }, albums,
          true);
      return;
    case SortMode::kAlbum:
      sort_by(
          visible, [](std::wstring& out, const AlbumRecord& a) { append_title_sort_text(out, a.title); }, albums,
          false);
      return;
    case SortMode::kNewest: {
      std::vector<std::pair<std::uint64_t, std::size_t>> dated;
      std::vector<std::size_t> undated;
      for (std::size_t a : visible) {
        // Albums without a date are set aside so that they never take part in the date comparison.
        if (auto date = album_date(albums[a], file_names)) dated.emplace_back(*date, a);
        else undated.push_back(a);
      }
      // A descending stable sort keeps albums with equal dates in their earlier order.
      std::stable_sort(dated.begin(), dated.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
      visible.clear();
      for (const auto& d : dated) visible.push_back(d.second);
      // Undated albums follow the dated ones, in their original order.
      visible.insert(visible.end(), undated.begin(), undated.end());
      return;
    }
  }
}
