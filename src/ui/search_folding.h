// How the album search compares characters: equal code points match, a
// character matches its lower-case form (ASCII letters by table, the others
// by the platform's lower-casing), and characters that the search fold
// table takes to the same ASCII character match each other. Each character
// gets a key once; two characters match when their keys are equal.
#pragma once
#include <functional>
#include <span>
#include <vector>

// Lower-cases the characters in place by the platform's rule. Injected, so
// that pure code needs no platform headers.
using LowerCaseFunction = std::function<void(std::span<wchar_t>)>;

class SearchFolding {
 public:
  // Lower-cases every character of the basic plane once.
  explicit SearchFolding(const LowerCaseFunction& lower_case);

  wchar_t key(wchar_t c) const {
    const auto code = static_cast<unsigned long>(c);
    return code < keys_.size() ? keys_[code] : c;
  }
  // The keys of Æ/æ and ß, which two-letter sequences of a query also match.
  wchar_t ae_key() const { return ae_key_; }
  wchar_t sharp_s_key() const { return sharp_s_key_; }

 private:
  std::vector<wchar_t> keys_;
  wchar_t ae_key_;
  wchar_t sharp_s_key_;
};
