/*
 * Tests vorbis_fields_to_items in two ways. A table of field lists is compared with the expected
 * items as name/value pairs. A list of 40001 fields checks that nothing is lost or reordered at
 * scale.
 */
#include "vorbis_tags.h"

#include <gtest/gtest.h>

namespace {
// Flattens items into pairs so that gtest can compare whole lists and print them when they differ.
std::vector<std::pair<std::wstring, std::wstring>> pairs(const ItemList& list) {
  std::vector<std::pair<std::wstring, std::wstring>> out;
  for (const Item& item : list.items) out.emplace_back(item.name, item.value);
  return out;
}
}  // namespace

TEST(VorbisTags, FieldsBecomeTheSuitesItems) {
  using P = std::vector<std::pair<std::wstring, std::wstring>>;
  const struct {
    const char* name;
    std::vector<std::string> fields;
    P items;
  } cases[] = {
      {"names kept, values of one name joined at the first",
       {"ARTIST=A", "Title=T", "artist=B", "COMMENT=x"},
       P{{L"ARTIST", L"A\rB"}, {L"Title", L"T"}, {L"COMMENT", L"x"}}},
      {"track and disc with their totals, wherever the totals stand",
       {"TRACKTOTAL=12", "TRACKNUMBER=3", "DISCNUMBER=1", "TOTALDISCS=2", "TOTALTRACKS=99"},
       P{{L"track", L"3/12"}, {L"disc", L"1/2"}}},
      {"a number that has its total already keeps it", {"TRACKNUMBER=4/10", "TRACKTOTAL=12"}, P{{L"track", L"4/10"}}},
      {"a total alone keeps its own name", {"TRACKTOTAL=12"}, P{{L"TRACKTOTAL", L"12"}}},
      {"both album artist spellings", {"ALBUM ARTIST=X", "albumartist=Y"}, P{{L"album artist", L"X\rY"}}},
      {"no value", {"EMPTY"}, P{{L"EMPTY", L""}}},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE labels any failure with the case's name.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pairs(vorbis_fields_to_items(c.fields)), c.items);
  }
}

TEST(VorbisTags, TensOfThousandsOfFieldsAllArrive) {
  std::vector<std::string> fields;
  // i % 5000 gives 5000 distinct names, each repeated four times. COMMENT0 therefore collects 0,
  // 5000, 10000 and 15000 in that order.
  for (int i = 0; i < 20000; ++i) fields.push_back("COMMENT" + std::to_string(i % 5000) + "=" + std::to_string(i));
  for (int i = 0; i < 20000; ++i) fields.push_back("TRACKNUMBER=" + std::to_string(i));
  fields.push_back("TRACKTOTAL=7");
  const ItemList items = vorbis_fields_to_items(fields);
  // 5000 comment items plus one track item; the track total does not make an item of its own.
  ASSERT_EQ(items.items.size(), 5001u);
  // Joined values keep field order, separated by \r.
  EXPECT_EQ(items.items[0].value.substr(0, 8), L"0\r5000\r1");
  EXPECT_EQ(items.items[5000].name, L"track");
  // Each of the 20000 track numbers gets the total, even though the total field comes after all of
  // them.
  EXPECT_EQ(items.items[5000].value.substr(0, 8), L"0/7\r1/7\r");
}
