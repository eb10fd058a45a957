// The dark theme's counterpart of a light-theme colour: the luma is inverted
// in YUV space, so light greys become dark greys of the same contrast steps.
// Every light colour that a window converts for the dark theme goes through
// this one function.
#pragma once
#include "toolkit/rgb.h"

Rgb dark_convert(Rgb light);

// The colour for the current theme: `light` itself, or its dark counterpart.
inline Rgb themed(Rgb light, bool dark) { return dark ? dark_convert(light) : light; }
