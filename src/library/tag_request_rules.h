// How a requested tag list turns into changes of a file's tags, apart from
// the file itself. A request is an item list; inside it:
//   - an item named "_RemoveAllTags_" (any letter case) removes every tag
//     of the file before the rest of the list is written;
//   - an item whose value is exactly "_RemoveTagValue_" removes the tag of
//     its name;
//   - a list of exactly one item whose value is R "__{replaceold}__" F
//     replaces every F by R in the file's current value of that tag.
// Multi-valued tags carry their values separated by CR.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "library/item_list.h"

inline constexpr wchar_t kRemoveAllTagsMarker[] = L"_RemoveAllTags_";
inline constexpr wchar_t kRemoveTagValueMarker[] = L"_RemoveTagValue_";
inline constexpr wchar_t kReplaceOldSeparator[] = L"__{replaceold}__";
inline constexpr wchar_t kMultiValueSeparator = L'\r';

// Every CR in every value becomes `delimiter`; an empty delimiter keeps CR.
void apply_multi_value_delimiter(ItemList& request, std::wstring_view delimiter);

struct TagRemovals {
  bool remove_all = false;
  std::vector<std::wstring> names;  // tags to remove when not remove_all
};

// Takes the removal markers out of the request: every "_RemoveAllTags_"
// item (remove-all mode) and every "_RemoveTagValue_" item, whose name goes
// to the names to remove unless all tags go.
TagRemovals take_removal_markers(ItemList& request);

// The replacement rule above, against the file's current tags; a request
// it does not apply to stays as it is.
void apply_replacement(ItemList& request, const ItemList& current);

// The file's tags once the removals are done.
ItemList tags_after_removals(const ItemList& current, const TagRemovals& removals);

// True when writing `request` would change nothing: no item carries a
// payload and each value equals the current value of its name exactly (a
// missing tag counts as the empty value).
bool tags_already_hold(const ItemList& request, const ItemList& current);

// Putting back `original` (text tags only): the current text tags that
// `original` does not hold, each name once. Tags that carry a payload are
// never in the undo journal, so they stay.
std::vector<std::wstring> restore_removals(const ItemList& current, const ItemList& original);

// The tags without the items that carry a payload.
ItemList text_items_only(const ItemList& tags);
