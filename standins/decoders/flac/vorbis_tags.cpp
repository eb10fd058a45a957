/*
 * Converts between raw Vorbis comment fields ("NAME=value") and the suite's item list, in both
 * directions. Reading merges number and total fields into one "n/total" value, maps both
 * album-artist spellings to "album artist", and joins repeated names with CR. Writing splits on CR
 * and expands the items back into fields. vorbis_field_belongs_to compares names through the same
 * suite mapping, so replacing or deleting "track" reaches every field that feeds it.
 */
#include "vorbis_tags.h"

#include <iterator>
#include <unordered_map>

#include "base/text_convert.h"

namespace {
constexpr wchar_t kTrack[] = L"track";
constexpr wchar_t kDisc[] = L"disc";
constexpr wchar_t kAlbumArtist[] = L"album artist";
// Values of one name are joined with CR into one item and split on CR when written back.
constexpr wchar_t kMultiValueSeparator = L'\r';

// The first spelling in total_fields is the one written. Both spellings are recognised on read.
struct NumberPair {
  const wchar_t* suite_name;
  const wchar_t* number_field;
  const wchar_t* total_fields[2];
};
constexpr NumberPair kNumberPairs[] = {
    {kTrack, L"TRACKNUMBER", {L"TRACKTOTAL", L"TOTALTRACKS"}},
    {kDisc, L"DISCNUMBER", {L"DISCTOTAL", L"TOTALDISCS"}},
};
constexpr const wchar_t* kAlbumArtistFields[] = {L"ALBUMARTIST", L"ALBUM ARTIST"};

struct Field {
  std::wstring name;
  std::wstring value;
};

// A field without '=' becomes a name with an empty value.
Field split(const std::string& field) {
  const std::size_t eq = field.find('=');
  if (eq == std::string::npos) return {utf8_to_wide(field), {}};
  return {utf8_to_wide(field.substr(0, eq)), utf8_to_wide(field.substr(eq + 1))};
}

const NumberPair* pair_of_number(const std::wstring& name) {
  for (const auto& p : kNumberPairs)
    if (equals_ascii_nocase(name, p.number_field)) return &p;
  return nullptr;
}

const NumberPair* pair_of_total(const std::wstring& name) {
  for (const auto& p : kNumberPairs)
    for (const wchar_t* t : p.total_fields)
      if (equals_ascii_nocase(name, t)) return &p;
  return nullptr;
}

bool is_album_artist(const std::wstring& name) {
  for (const wchar_t* f : kAlbumArtistFields)
    if (equals_ascii_nocase(name, f)) return true;
  return false;
}

// The suite's name for a field name.
std::wstring suite_name(const std::wstring& field_name) {
  if (const NumberPair* p = pair_of_number(field_name)) return p->suite_name;
  if (const NumberPair* p = pair_of_total(field_name)) return p->suite_name;
  if (is_album_artist(field_name)) return kAlbumArtist;
  return field_name;
}

std::wstring lower_ascii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

// The list being built: one item per name (ASCII letters folded), found
// through an index so that tens of thousands of fields cost no more than
// their number.
class ItemsByName {
 public:
  void add(const std::wstring& name, const std::wstring& value) {
    // Example: "ARTIST=A" then "artist=B" make one item "ARTIST" with value "A\rB".
    const auto [at, inserted] = position_.try_emplace(lower_ascii(name), list_.items.size());
    if (inserted) {
      list_.items.push_back({name, value, {}});
      return;
    }
    std::wstring& joined = list_.items[at->second].value;
    joined += kMultiValueSeparator;
    joined += value;
  }
  ItemList take() { return std::move(list_); }

 private:
  ItemList list_;
  std::unordered_map<std::wstring, std::size_t> position_;
};

std::string field_text(const std::wstring& name, const std::wstring& value) {
  return wide_to_utf8(name) + "=" + wide_to_utf8(value);
}

std::wstring upper_ascii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return text;
}
}  // namespace

// Works in two passes. The first records, per pair, whether a number field exists and the first
// total seen. The second builds the items.
ItemList vorbis_fields_to_items(const std::vector<std::string>& raw) {
  std::vector<Field> fields;
  fields.reserve(raw.size());
  for (const std::string& r : raw) fields.push_back(split(r));
  // Per number pair: whether a number field exists, and the first total.
  constexpr std::size_t kPairs = std::size(kNumberPairs);
  bool has_number[kPairs] = {};
  const std::wstring* first_total[kPairs] = {};
  for (const Field& f : fields) {
    if (const NumberPair* p = pair_of_number(f.name)) has_number[p - kNumberPairs] = true;
    if (const NumberPair* t = pair_of_total(f.name); t && !first_total[t - kNumberPairs])
      first_total[t - kNumberPairs] = &f.value;
  }
  ItemsByName items;
  for (const Field& f : fields) {
    if (const NumberPair* p = pair_of_number(f.name)) {
      const std::wstring* total = first_total[p - kNumberPairs];
      // Example: TRACKNUMBER=3 with TRACKTOTAL=12 gives track "3/12". TRACKNUMBER=3/12 is kept as
      // is, and an empty total is not joined.
      const bool joined = total && !total->empty() && f.value.find(L'/') == std::wstring::npos;
      items.add(p->suite_name, joined ? f.value + L"/" + *total : f.value);
    } else if (const NumberPair* t = pair_of_total(f.name)) {
      // A total travels inside "n/total"; alone it keeps its own name.
      if (!has_number[t - kNumberPairs]) items.add(f.name, f.value);
    } else if (is_album_artist(f.name)) {
      items.add(kAlbumArtist, f.value);
    } else {
      items.add(f.name, f.value);
    }
  }
  return items.take();
}

// The loop always pushes at least one value, so an empty value yields one "NAME=" field.
std::vector<std::string> item_to_vorbis_fields(const Item& item) {
  std::vector<std::string> out;
  std::vector<std::wstring> values;
  for (std::size_t start = 0;;) {
    const std::size_t cr = item.value.find(kMultiValueSeparator, start);
    values.push_back(item.value.substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start));
    if (cr == std::wstring::npos) break;
    start = cr + 1;
  }
  for (const auto& p : kNumberPairs) {
    if (!equals_ascii_nocase(item.name, p.suite_name)) continue;
    std::wstring totals;
    for (const std::wstring& v : values) {
      // Example: track "3/12\r4" gives TRACKNUMBER=3, TRACKNUMBER=4, TRACKTOTAL=12. Only the first
      // total is written.
      const std::size_t slash = v.find(L'/');
      out.push_back(field_text(p.number_field, v.substr(0, slash)));
      if (slash != std::wstring::npos && totals.empty()) totals = v.substr(slash + 1);
    }
    if (!totals.empty()) out.push_back(field_text(p.total_fields[0], totals));
    return out;
  }
  // Both album-artist spellings and the suite name are written as ALBUMARTIST. Other names are
  // ASCII upper-cased.
  const std::wstring name = is_album_artist(item.name) || equals_ascii_nocase(item.name, kAlbumArtist)
                                ? std::wstring(kAlbumArtistFields[0])
                                : upper_ascii(item.name);
  for (const std::wstring& v : values) out.push_back(field_text(name, v));
  return out;
}

// Compares suite names, so a TOTALTRACKS field belongs to both "track" and "TRACKNUMBER".
bool vorbis_field_belongs_to(const std::string& field, const std::wstring& name) {
  const std::wstring stored = split(field).name;
  return equals_ascii_nocase(suite_name(stored), suite_name(name));
}

// Allows printable ASCII from space through '}' except '='. An empty name passes.
bool valid_vorbis_name(const std::wstring& name) {
  for (wchar_t c : name)
    if (c < 0x20 || c > 0x7D || c == L'=') return false;
  return true;
}
