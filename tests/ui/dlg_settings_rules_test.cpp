/*
 * Checks the rules behind the settings dialog without any window. It covers the nine option rows
 * with their captions and setting names, how a stored number maps to a tick box for plain and
 * negated options, and lookup by caption. It also covers how a watch folder is captioned, and
 * which change flags follow from the state before and after the dialog. Negation is checked
 * against the setting name itself, so renaming a setting or reordering rows shows up here.
 */
#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "ui/dlg_settings_flags.h"
#include "ui/dlg_settings_folders.h"
#include "ui/dlg_settings_options.h"

TEST(SettingsOptions, CaptionsSettingsAndOrder) {
  const struct {
    const wchar_t* caption;
    const wchar_t* setting;
  } expected[] = {
      {L"Use TallydiscResult from ID Tag", L"TD-NoQuickLookupBasedOnCRCInTag"},
      {L"Deleted Corrupted Files to Recycle Bin (if supported by drive)", L"TD-NoRecyle"},
      {L"Confirm Corrupted File Deletion", L"TD-NoConfirmFileDelete"},
      {L"Confirm Read Only Corrupted File Deletion", L"TD-DelReadOnlyNoConfirm"},
      {L"Skip Tallydisc Reporting Not Lossless CD Quality Files", L"TD-SkipNonCDQualityReport"},
      {L"Require Confidence 2 or More for Tallydisc Match", L"TD-ReqTwoOrMore"},
      {L"Tags: Enable Undo Changes", L"Tag-NoUndo"},
      {L"Tags: Preserve Modified Date On Write", L"Tag-WritePreserveModDate"},
      {L"Decode all songs, report corrupted files", L"TD-DecodeAll"},
  };
  const auto options = settings_options();
  // Order matters: an option's row in the dialog is its index in this table.
  ASSERT_EQ(options.size(), std::size(expected));
  for (std::size_t i = 0; i < options.size(); ++i) {
    EXPECT_EQ(options[i].caption, expected[i].caption) << i;
    EXPECT_EQ(std::wstring(options[i].setting), expected[i].setting) << i;
  }
}

TEST(SettingsOptions, ExactlyTheSettingsThatSayNoAreNegated) {
  // "No" followed by a capital: "NonCD" does not say No.
  const auto says_no = [](const std::wstring& name) {
    // Worked: in TD-NoRecyle "No" is followed by 'R', so it is negated; in
    // TD-SkipNonCDQualityReport it is followed by 'n', so it is not. The at + 2 < size check keeps
    // a trailing "No" from reading past the end.
    for (std::size_t at = name.find(L"No"); at != std::wstring::npos; at = name.find(L"No", at + 1))
      if (at + 2 < name.size() && std::iswupper(name[at + 2])) return true;
    return false;
  };
  int negated = 0;
  for (const SettingsOption& option : settings_options()) {
    EXPECT_EQ(option.negated, says_no(option.setting)) << option.setting;
    negated += option.negated;
    // Ticked for 0 exactly when negated; any non-zero value counts as set.
    EXPECT_EQ(option_ticked(option, 0), option.negated) << option.setting;
    // 0xFFFFFFFF checks that the top of the range reads like any other non-zero value.
    for (std::uint32_t value : {1u, 2u, 0xFFFFFFFFu}) EXPECT_EQ(option_ticked(option, value), !option.negated);
    // What a box stores reads back as the same box, and is 1 or 0.
    for (bool ticked : {false, true}) {
      const std::uint32_t stored = option_value(option, ticked);
      EXPECT_LE(stored, 1u);
      EXPECT_EQ(option_ticked(option, stored), ticked) << option.setting;
    }
  }
  // The five are NoQuickLookup..., NoRecyle, NoConfirmFileDelete, DelReadOnlyNoConfirm and
  // Tag-NoUndo.
  EXPECT_EQ(negated, 5);
}

TEST(SettingsOptions, FoundByTheirExactCaptionOnly) {
  for (const SettingsOption& option : settings_options()) EXPECT_EQ(option_by_caption(option.caption), &option);
  // The lookup is exact: an empty caption, different letter case and a trailing blank all miss.
  for (const wchar_t* other : {L"", L"Add Folder", L"tags: enable undo changes", L"Tags: Enable Undo Changes "})
    EXPECT_EQ(option_by_caption(other), nullptr) << other;
}

TEST(SettingsFolders, MusicFolderIsNamedMusicWithAsciiFolding) {
  const std::wstring music = L"C:\\users\\Ana\\Music\\";
  const struct {
    const wchar_t* folder;
    const wchar_t* caption;
  } cases[] = {
      {L"C:\\users\\Ana\\Music\\", L"Music"},
      {L"c:\\USERS\\ana\\music\\", L"Music"},
      {L"C:\\users\\Ana\\Music", L"C:\\users\\Ana\\Music"},  // the lookup's form has the backslash
      {L"D:\\Audio", L"D:\\Audio"},
      {L"C:\\users\\Ana\\Music\\Rock\\", L"C:\\users\\Ana\\Music\\Rock\\"},
  };
  // Only the whole music path, trailing backslash included, becomes "Music"; a subfolder of it
  // keeps its full path.
  for (const auto& c : cases) EXPECT_EQ(folder_caption(c.folder, music), c.caption) << c.folder;
  // Only ASCII letters fold: a non-ASCII capital is another folder.
  EXPECT_EQ(folder_caption(L"C:\\\u00C9\\", L"C:\\\u00E9\\"), L"C:\\\u00C9\\");
}

TEST(SettingsDialogFlags, FromTheStateBeforeAndAfter) {
  using Folders = std::vector<std::wstring>;
  const Folders one = {L"C:\\Music\\"};
  const struct {
    const char* what;
    SettingsState before, after;
    SettingsDialogFlags flags;
  } cases[] = {
      {"nothing changed", {one, 1, 1}, {one, 1, 1}, {false, false}},
      {"confidence rule on", {one, 0, 0}, {one, 1, 0}, {true, true}},
      {"confidence rule off", {one, 1, 0}, {one, 0, 0}, {true, true}},
      {"decode all on", {one, 0, 0}, {one, 0, 1}, {true, false}},
      {"decode all any non-zero", {one, 0, 0}, {one, 0, 7}, {true, false}},
      {"decode all off", {one, 0, 1}, {one, 0, 0}, {false, false}},
      {"decode all stays on", {one, 0, 1}, {one, 0, 2}, {false, false}},
      {"folder added", {one, 0, 0}, {{L"C:\\Music\\", L"D:\\A"}, 0, 0}, {true, false}},
      {"folder removed", {one, 0, 0}, {{}, 0, 0}, {true, false}},
      {"order changed", {{L"A", L"B"}, 0, 0}, {{L"B", L"A"}, 0, 0}, {true, false}},
      {"letter case changed", {one, 0, 0}, {{L"c:\\music\\"}, 0, 0}, {true, false}},
      {"same list rebuilt", {{L"A", L"B"}, 0, 0}, {{L"A", L"B"}, 0, 0}, {false, false}},
  };
  // From the cases, the first flag rises on any change to the folder list (order and letter case
  // included), on the confidence rule changing either way, or on decode-all going from zero to
  // non-zero. The second flag rises only on the confidence rule. Decode-all moving between
  // non-zero values, or being switched off, sets neither.
  for (const auto& c : cases) EXPECT_EQ(settings_dialog_flags(c.before, c.after), c.flags) << c.what;
}
