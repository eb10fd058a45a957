/*
 * Holds the option table and converts between stored values and tick states.
 */
#include "ui/dlg_settings_options.h"

#include "shell/setting_names.h"

namespace {
// The third field is the negated flag, and the table's order is the order the dialog shows.
const SettingsOption kOptions[] = {
    {L"Use TallydiscResult from ID Tag", setting::kNoQuickLookupBasedOnCRCInTag, true},
    {L"Deleted Corrupted Files to Recycle Bin (if supported by drive)", setting::kNoRecyle, true},
    {L"Confirm Corrupted File Deletion", setting::kNoConfirmFileDelete, true},
    {L"Confirm Read Only Corrupted File Deletion", setting::kDelReadOnlyNoConfirm, true},
    {L"Skip Tallydisc Reporting Not Lossless CD Quality Files", setting::kSkipNonCDQualityReport, false},
    {L"Require Confidence 2 or More for Tallydisc Match", setting::kReqTwoOrMore, false},
    {L"Tags: Enable Undo Changes", setting::kTagNoUndo, true},
    {L"Tags: Preserve Modified Date On Write", setting::kTagWritePreserveModDate, false},
    {L"Decode all songs, report corrupted files", setting::kDecodeAll, false},
};
}  // namespace

std::span<const SettingsOption> settings_options() { return kOptions; }

// A negated option with a stored 0 gives (false) != true, so its box is ticked.
bool option_ticked(const SettingsOption& option, std::uint32_t value) { return (value != 0) != option.negated; }

// This is the inverse of option_ticked: a ticked negated option stores 0, and
// option_ticked(option, option_value(option, t)) == t.
std::uint32_t option_value(const SettingsOption& option, bool ticked) { return ticked != option.negated ? 1 : 0; }

const SettingsOption* option_by_caption(std::wstring_view caption) {
  // A linear scan with exact, case-sensitive matching, where the first match wins.
  for (const SettingsOption& option : kOptions)
    if (option.caption == caption) return &option;
  return nullptr;
}
