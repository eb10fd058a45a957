// A colour as red, green and blue bytes, free of the platform's types so
// colour rules can be checked natively.
#pragma once
#include <cstdint>

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
