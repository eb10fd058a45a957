#include "library/tag_request_rules.h"

#include <gtest/gtest.h>

namespace {
ItemList list(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> items) {
  ItemList l;
  for (const auto& [name, value] : items) l.items.push_back({name, value, {}});
  return l;
}
}  // namespace

TEST(RemovalMarkers, RemoveAllInAnyCaseWinsOverSingleRemovals) {
  ItemList request = list({{L"_REMOVEALLTAGS_", L"whatever"}, {L"artist", L"X"}, {L"genre", kRemoveTagValueMarker}});
  const TagRemovals removals = take_removal_markers(request);
  EXPECT_TRUE(removals.remove_all);
  EXPECT_TRUE(removals.names.empty());
  // The marker text is never written into the file as a value.
  EXPECT_EQ(request, list({{L"artist", L"X"}}));
  EXPECT_TRUE(tags_after_removals(list({{L"artist", L"X"}}), removals).items.empty());
}

TEST(RemovalMarkers, RemoveTagValueNamesTheTagsToDelete) {
  ItemList request = list({{L"genre", L"_RemoveTagValue_"}, {L"title", L"Y"}, {L"mood", L"_removetagvalue_"}});
  const TagRemovals removals = take_removal_markers(request);
  EXPECT_FALSE(removals.remove_all);
  EXPECT_EQ(removals.names, std::vector<std::wstring>{L"genre"});
  EXPECT_EQ(request, list({{L"title", L"Y"}, {L"mood", L"_removetagvalue_"}}));
  EXPECT_EQ(tags_after_removals(list({{L"GENRE", L"Rock"}, {L"title", L"Old"}}), removals), list({{L"title", L"Old"}}));
}

TEST(Replacement, ReplacesEveryOccurrenceOnlyWhenItApplies) {
  struct Case {
    const char* what;
    ItemList request;
    ItemList current;
    ItemList expected;
  };
  const Case cases[] = {
      {"in the current value", list({{L"comment", L"new__{replaceold}__old"}}),
       list({{L"COMMENT", L"old and old"}}), list({{L"comment", L"new and new"}})},
      {"no current value: literal", list({{L"comment", L"new__{replaceold}__old"}}), list({{L"title", L"old"}}),
       list({{L"comment", L"new__{replaceold}__old"}})},
      {"two items: literal", list({{L"comment", L"new__{replaceold}__old"}, {L"title", L"t"}}),
       list({{L"comment", L"old"}}), list({{L"comment", L"new__{replaceold}__old"}, {L"title", L"t"}})},
      {"three parts: literal", list({{L"comment", L"a__{replaceold}__b__{replaceold}__c"}}),
       list({{L"comment", L"b"}}), list({{L"comment", L"a__{replaceold}__b__{replaceold}__c"}})},
      {"replacement holding the old text", list({{L"comment", L"aa__{replaceold}__a"}}), list({{L"comment", L"xax"}}),
       list({{L"comment", L"xaax"}})},
  };
  for (const Case& c : cases) {
    ItemList request = c.request;
    apply_replacement(request, c.current);
    EXPECT_EQ(request, c.expected) << c.what;
  }
}

TEST(AlreadyHeld, ExactValuesWithoutPayloadMeanNothingToWrite) {
  const ItemList current = list({{L"TITLE", L"A"}, {L"artist", L"B\rC"}});
  EXPECT_TRUE(tags_already_hold(list({{L"title", L"A"}, {L"ARTIST", L"B\rC"}}), current));
  EXPECT_TRUE(tags_already_hold(list({{L"comment", L""}}), current));  // missing = empty
  EXPECT_FALSE(tags_already_hold(list({{L"title", L"a"}}), current));
  EXPECT_FALSE(tags_already_hold(list({{L"title", L"A "}}), current));
  ItemList with_payload = list({{L"title", L"A"}});
  with_payload.items[0].payload = "x";
  EXPECT_FALSE(tags_already_hold(with_payload, current));
}

TEST(MultiValueDelimiter, EveryCrBecomesTheDelimiter) {
  ItemList request = list({{L"artist", L"a\rb\rc"}, {L"title", L"t"}});
  apply_multi_value_delimiter(request, L"");
  EXPECT_EQ(request.items[0].value, L"a\rb\rc");
  apply_multi_value_delimiter(request, L"; ");
  EXPECT_EQ(request, list({{L"artist", L"a; b; c"}, {L"title", L"t"}}));
}

TEST(Restore, RemovesOnlyTextTagsTheOriginalLacked) {
  ItemList current = list({{L"title", L"new"}, {L"TALLYDISCRESULT", L"r"}, {L"tallydiscresult", L"again"},
                           {L"cover", L""}, {L"Artist", L"x"}});
  current.items[3].payload = "picture";
  const ItemList original = list({{L"TITLE", L"old"}, {L"artist", L"x"}});
  EXPECT_EQ(restore_removals(current, original), std::vector<std::wstring>{L"TALLYDISCRESULT"});
  EXPECT_EQ(text_items_only(current).items.size(), 4u);
}
