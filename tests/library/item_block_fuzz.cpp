// Fuzz target of the item block, the form in which tags arrive from the
// index files and the decoder plug-ins. Whatever a block parses to must be
// written back as a block that parses to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "library/item_list.h"

namespace {
void require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ItemList parsed = parse_item_block(data, size);
  for (const Item& item : parsed.items) {
    // Both texts end at their NUL.
    require(item.name.find(L'\0') == std::wstring::npos);
    require(item.value.find(L'\0') == std::wstring::npos);
  }
  const std::string written = write_item_block(parsed);
  require(parse_item_block(written) == parsed);
  require(write_item_block(parse_item_block(written)) == written);
  if (!parsed.items.empty()) require(parsed.find(parsed.items.front().name) == &parsed.items.front());
  return 0;
}
