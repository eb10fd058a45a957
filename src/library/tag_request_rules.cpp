/*
 * Applies the request rules from the header as separate steps on item lists: delimiter conversion,
 * removal markers, the one-item replacement, removals against the current tags, the no-change test
 * and the names to delete when restoring. Each step either edits the request in place or returns a
 * new list, and never changes `current` or `original`. Where this code compares tag names itself,
 * it ignores ASCII letter case.
 */
#include "library/tag_request_rules.h"

#include <algorithm>

#include "base/text_convert.h"

namespace {
// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again: "a" to "aa" in "a" gives "aa", and the next search starts at index 2. An empty
// `from` would match everywhere, so it changes nothing.
void replace_all(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool holds_name(const std::vector<std::wstring>& names, std::wstring_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::wstring& n) { return equals_ascii_nocase(n, name); });
}
}  // namespace

void apply_multi_value_delimiter(ItemList& request, std::wstring_view delimiter) {
  if (delimiter.empty()) return;
  for (Item& item : request.items) replace_all(item.value, std::wstring(1, kMultiValueSeparator), delimiter);
}

TagRemovals take_removal_markers(ItemList& request) {
  TagRemovals removals;
  auto& items = request.items;
  removals.remove_all = std::any_of(items.begin(), items.end(),
                                    [](const Item& i) { return equals_ascii_nocase(i.name, kRemoveAllTagsMarker); });
  // In remove-all mode `names` stays empty, since every tag goes anyway.
  if (removals.remove_all) {
    std::erase_if(items, [](const Item& i) { return equals_ascii_nocase(i.name, kRemoveAllTagsMarker); });
  } else {
    for (const Item& item : items)
      if (item.value == kRemoveTagValueMarker) removals.names.push_back(item.name);
  }
  // Never written as a value: in remove-all mode the tag goes anyway.
  std::erase_if(items, [](const Item& i) { return i.value == kRemoveTagValueMarker; });
  return removals;
}

void apply_replacement(ItemList& request, const ItemList& current) {
  // Only a request of exactly one item is considered. Example: the request value
  // "b__{replaceold}__a" against the current value "aXa" splits into replacement "b" and old text
  // "a", which gives "bXb". When the file lacks the tag, the value stays literal.
  if (request.items.size() != 1) return;
  Item& item = request.items.front();
  const std::wstring_view separator = kReplaceOldSeparator;
  const std::size_t at = item.value.find(separator);
  if (at == std::wstring::npos) return;
  // Exactly two parts: a second separator leaves the value literal.
  if (item.value.find(separator, at + separator.size()) != std::wstring::npos) return;
  const Item* now = current.find(item.name);
  if (now == nullptr) return;
  const std::wstring replacement = item.value.substr(0, at);
  const std::wstring old = item.value.substr(at + separator.size());
  std::wstring value = now->value;
  replace_all(value, old, replacement);
  item.value = std::move(value);
}

ItemList tags_after_removals(const ItemList& current, const TagRemovals& removals) {
  if (removals.remove_all) return {};
  ItemList left = current;
  std::erase_if(left.items, [&](const Item& i) { return holds_name(removals.names, i.name); });
  return left;
}

// An empty request counts as already held, because all_of is true when there are no items.
bool tags_already_hold(const ItemList& request, const ItemList& current) {
  return std::all_of(request.items.begin(), request.items.end(), [&](const Item& i) {
    return i.payload.empty() && i.value == current.value_of(i.name);
  });
}

std::vector<std::wstring> restore_removals(const ItemList& current, const ItemList& original) {
  std::vector<std::wstring> names;
  for (const Item& item : current.items) {
    if (!item.payload.empty() || original.find(item.name) != nullptr || holds_name(names, item.name)) continue;
    names.push_back(item.name);
  }
  return names;
}

ItemList text_items_only(const ItemList& tags) {
  ItemList text = tags;
  std::erase_if(text.items, [](const Item& i) { return !i.payload.empty(); });
  return text;
}
