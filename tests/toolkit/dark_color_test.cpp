#include "toolkit/dark_color.h"

#include <gtest/gtest.h>

#include "toolkit/theme_colors.h"

// Expected values worked out by hand from the conversion: for a grey g the
// chroma U and V are 0, Y = 0.859 g / 255 and every component is
// 1.164 (1 - Y) × 255, rounded; for pure red Y = 0.257, U = -0.148,
// V = 0.439, L = 0.864852, giving 1.5655 (clamped to 1), 1.1639 (clamped)
// and 0.566188 × 255 = 144.4.
TEST(DarkConvert, WorkedExamples) {
  struct Case {
    Rgb light, dark;
  };
  const Case cases[] = {
      {{240, 240, 240}, {57, 57, 57}},    // text-button fill: 0.22294 × 255 = 56.85
      {{250, 250, 250}, {47, 47, 47}},    // hovered fill
      {{200, 200, 200}, {97, 97, 97}},    // pressed fill: 0.37978 × 255 = 96.8
      {{180, 180, 180}, {117, 117, 117}}, // button border: 0.45821 × 255 = 116.8
      {{255, 255, 255}, {42, 42, 42}},    // 1.164 × 0.141 × 255 = 41.85
      {{0, 0, 0}, {255, 255, 255}},       // 1.164 clamps to 1
      {{255, 0, 0}, {255, 255, 144}},
      {{237, 237, 237}, {60, 60, 60}},
  };
  for (const auto& c : cases) {
    const Rgb got = dark_convert(c.light);
    EXPECT_EQ(got, c.dark) << int(c.light.r) << "," << int(c.light.g) << "," << int(c.light.b) << " -> "
                           << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

TEST(ThemeColors, FixedColoursOfBothThemes) {
  EXPECT_EQ(theme_color(ThemeColor::WindowBackground, true).rgb, (Rgb{26, 34, 41}));
  EXPECT_EQ(theme_color(ThemeColor::WindowBackground, false).rgb, (Rgb{255, 255, 255}));
  EXPECT_EQ(theme_color(ThemeColor::TitleBar, true).rgb, (Rgb{9, 9, 9}));
  EXPECT_EQ(theme_color(ThemeColor::TitleBar, false).rgb, (Rgb{246, 246, 246}));
  EXPECT_TRUE(theme_color(ThemeColor::Text, false).system_text);
  EXPECT_EQ(theme_color(ThemeColor::Text, true).rgb, (Rgb{255, 255, 255}));
  // Light colours the dark theme converts, and ones it keeps.
  EXPECT_EQ(theme_color(ThemeColor::ButtonFill, true).rgb, dark_convert({240, 240, 240}));
  EXPECT_EQ(theme_color(ThemeColor::ButtonFill, false).rgb, (Rgb{240, 240, 240}));
  EXPECT_EQ(theme_color(ThemeColor::ProcessingFill, true).rgb, dark_convert({237, 237, 237}));
  EXPECT_EQ(theme_color(ThemeColor::Placeholder, true).rgb, (Rgb{190, 190, 190}));
  EXPECT_EQ(theme_color(ThemeColor::DialogBorder, true).rgb, (Rgb{0, 0, 0}));
  EXPECT_EQ(theme_color(ThemeColor::DialogBorder, false).rgb, (Rgb{128, 128, 128}));
}
