// The nine options of the settings dialog, in the order the dialog shows
// them. Each box is bound to one setting; the five settings whose names say
// "No" are stored negated, so their box is ticked while the value is 0.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

struct SettingsOption {
  std::wstring_view caption;
  const wchar_t* setting;
  bool negated;
};

std::span<const SettingsOption> settings_options();

// Whether the option's box is ticked for a stored value.
bool option_ticked(const SettingsOption& option, std::uint32_t value);
// The value stored for the box: 1 or 0, negated where the setting says No.
std::uint32_t option_value(const SettingsOption& option, bool ticked);
// The option shown with exactly this caption; null for any other text.
const SettingsOption* option_by_caption(std::wstring_view caption);
