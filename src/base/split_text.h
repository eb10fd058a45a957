// Splitting text at a separator.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The pieces between the occurrences of `separator`, empty ones kept: "a;;b"
// gives "a", "", "b", and an empty text one empty piece. `separator` must
// not be empty.
std::vector<std::wstring> split_text(std::wstring_view text, std::wstring_view separator);
