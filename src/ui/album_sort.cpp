#include "ui/album_sort.h"

#include <algorithm>
#include <numeric>

#include "base/text_convert.h"
#include "ui/sort_base_letters.h"

namespace {
bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int sign(long long d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
}  // namespace

std::wstring natural_sort_key(std::wstring_view key) {
  std::wstring out;
  out.reserve(key.size() + 4);
  std::size_t i = 0;
  while (i < key.size()) {
    if (!is_digit(key[i])) {
      out.push_back(sort_fold(key[i++]));
      continue;
    }
    std::size_t end = i;
    while (end < key.size() && is_digit(key[end])) ++end;
    while (i + 1 < end && key[i] == L'0') ++i;
    const std::size_t length = end - i;
    out.push_back(L'0');
    out.push_back(static_cast<wchar_t>((length >> 16) & 0xFFFF));
    out.push_back(static_cast<wchar_t>(length & 0xFFFF));
    out.append(key.substr(i, length));
    i = end;
  }
  return out;
}

int compare_album_keys(std::wstring_view a, std::wstring_view b) {
  if (int c = sign(natural_sort_key(a).compare(natural_sort_key(b)))) return c;
  return sign(a.compare(b));
}

std::optional<std::uint64_t> album_date(const AlbumRecord& album, const std::vector<FileNameRecord>& file_names) {
  if (album.tracks.empty()) return std::nullopt;
  const std::int32_t at = album.tracks.front().file_name_index;
  if (at < 0 || static_cast<std::size_t>(at) >= file_names.size()) return std::nullopt;
  const FileNameRecord& file = file_names[static_cast<std::size_t>(at)];
  return std::min(file.file_stamp, file.second_stamp);
}

namespace {
// Sorts by precomputed sort texts (then by the raw album keys when asked);
// the position in `visible` breaks ties, so equal albums keep their order.
void sort_by(std::vector<std::size_t>& visible, const std::vector<std::wstring>& texts,
             const std::vector<AlbumRecord>& albums, bool raw_keys_decide) {
  std::vector<std::uint32_t> order(visible.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
    if (int c = texts[x].compare(texts[y])) return c < 0;
    if (raw_keys_decide) {
      if (int c = albums[visible[x]].key.compare(albums[visible[y]].key)) return c < 0;
    }
    return x < y;
  });
  std::vector<std::size_t> sorted(visible.size());
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = visible[order[i]];
  visible = std::move(sorted);
}
}  // namespace

void sort_albums(std::vector<std::size_t>& visible, SortMode mode, const std::vector<AlbumRecord>& albums,
                 const std::vector<FileNameRecord>& file_names) {
  switch (mode) {
    case SortMode::kArtistAlbum: {
      std::vector<std::wstring> texts;
      texts.reserve(visible.size());
      for (std::size_t a : visible) texts.push_back(natural_sort_key(albums[a].key));
      sort_by(visible, texts, albums, true);
      return;
    }
    case SortMode::kAlbum: {
      std::vector<std::wstring> texts;
      texts.reserve(visible.size());
      for (std::size_t a : visible) texts.push_back(ascii_lowercase(albums[a].title));
      sort_by(visible, texts, albums, false);
      return;
    }
    case SortMode::kNewest: {
      std::vector<std::pair<std::uint64_t, std::size_t>> dated;
      std::vector<std::size_t> undated;
      for (std::size_t a : visible) {
        if (auto date = album_date(albums[a], file_names)) dated.emplace_back(*date, a);
        else undated.push_back(a);
      }
      std::stable_sort(dated.begin(), dated.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
      visible.clear();
      for (const auto& d : dated) visible.push_back(d.second);
      visible.insert(visible.end(), undated.begin(), undated.end());
      return;
    }
  }
}
