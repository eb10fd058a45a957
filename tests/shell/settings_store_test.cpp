/*
 * Tests the settings store against a scratch registry key. Every known number setting must read as
 * 0 and every string setting as empty, whether the value is absent or stored with the wrong type.
 * Values must round-trip, including a negative window edge, an unterminated string and a
 * REG_EXPAND_SZ. Explicit root and subkey arguments must reach other keys. The data folder must
 * follow an application-data override, and the platform theme facts must report a compatibility
 * layer.
 */
#include "shell/settings_store.h"

#include <gtest/gtest.h>

#include "shell/data_folder.h"
#include "base/known_folders.h"
#include "shell/platform_theme.h"
#include "support/scratch_settings.h"

namespace {
// Each test works in its own key, so the suite never touches real settings.
class SettingsStore : public ::testing::Test {
 protected:
  // Constructing this member moves the store into a fresh key before each test body runs; its
  // destructor deletes that key and restores the default location.
  ScratchSettingsKey settings_;
};

// Settings read as DWORDs; each is later written as REG_SZ to check that the wrong type is
// refused.
const wchar_t* const kNumberSettings[] = {
    setting::kDarkMode, setting::kLeft, setting::kTop, setting::kRight, setting::kBottom, setting::kNotMax,
    setting::kDecodeAll, setting::kReqTwoOrMore, setting::kSkipNonCDQualityReport,
    setting::kNoQuickLookupBasedOnCRCInTag, setting::kNoRecyle, setting::kNoConfirmFileDelete,
    setting::kDelReadOnlyNoConfirm, setting::kTagNoUndo, setting::kTagWritePreserveModDate,
    setting::kAlbumDefinedBy};
const wchar_t* const kStringSettings[] = {setting::kTagMultiValDelimiter, setting::kDatabaseServer,
                                          setting::kLookupServer};
}  // namespace

TEST_F(SettingsStore, EverySettingDefaultsWhenMissingOrMistyped) {
  for (const wchar_t* name : kNumberSettings) EXPECT_EQ(read_setting_dword(name), 0u) << name;
  for (const wchar_t* name : kStringSettings) EXPECT_EQ(read_setting_string(name), L"") << name;

  // A REG_SZ "1" must not be parsed into the number 1.
  for (const wchar_t* name : kNumberSettings) {
    const wchar_t text[] = L"1";
    ASSERT_TRUE(write_setting(text, sizeof text, REG_SZ, name));
    EXPECT_EQ(read_setting_dword(name), 0u) << name;
  }
  for (const wchar_t* name : kStringSettings) {
    // The other way round: a DWORD 7 under a string name must read as empty.
    ASSERT_TRUE(write_setting_dword(name, 7));
    EXPECT_EQ(read_setting_string(name), L"") << name;
  }
}

TEST_F(SettingsStore, ValuesRoundTrip) {
  ASSERT_TRUE(write_setting_dword(setting::kReqTwoOrMore, 1));
  EXPECT_EQ(read_setting_dword(setting::kReqTwoOrMore), 1u);
  const std::int32_t left = -1680;
  // -1680 is stored as its two's-complement DWORD, 4294965616, and read_setting_signed must turn
  // it back into -1680.
  ASSERT_TRUE(write_setting_dword(setting::kLeft, static_cast<std::uint32_t>(left)));
  EXPECT_EQ(read_setting_signed(setting::kLeft), -1680);

  const wchar_t server[] = L"127.0.0.1:8080";
  ASSERT_TRUE(write_setting(server, sizeof server, REG_SZ, setting::kDatabaseServer));
  EXPECT_EQ(read_setting_string(setting::kDatabaseServer), server);
  // A value stored without its terminator and an unexpanded REG_EXPAND_SZ.
  ASSERT_TRUE(write_setting(L"ab", 4, REG_SZ, setting::kTagMultiValDelimiter));
  // Four bytes are two UTF-16 characters with no terminator, and the reader must still return
  // exactly "ab".
  EXPECT_EQ(read_setting_string(setting::kTagMultiValDelimiter), L"ab");
  const wchar_t expand[] = L"%TEMP%\\x";
  ASSERT_TRUE(write_setting(expand, sizeof expand, REG_EXPAND_SZ, setting::kLookupServer));
  // The text comes back as written, so %TEMP% is not expanded by the reader.
  EXPECT_EQ(read_setting_string(setting::kLookupServer), expand);
}

TEST_F(SettingsStore, OtherKeysCanBeNamed) {
  // The subkey lies below the scratch key, so it is deleted together with it.
  const std::wstring sub = settings_.path() + L"\\DecoderCache64";
  const wchar_t value[] = L"C:\\x\\decoder\\flac.dll";
  ASSERT_TRUE(write_setting(value, sizeof value, REG_SZ, L".flac", HKEY_CURRENT_USER, sub.c_str()));
  EXPECT_EQ(read_setting_string(L".flac", HKEY_CURRENT_USER, sub.c_str()), value);
  // The same value name under the default settings key stays missing.
  EXPECT_EQ(read_setting_string(L".flac"), L"");
}

TEST(DataFolder, IsAuralithInsideApplicationData) {
  set_appdata_folder_override(L"C:\\Error");
  EXPECT_EQ(data_folder(), L"C:\\Error\\Auralith");
  EXPECT_EQ(data_file_path(L"TDResultCache.bin"), L"C:\\Error\\Auralith\\TDResultCache.bin");
  // An empty override returns data_folder to the real application-data folder.
  set_appdata_folder_override(L"");
  EXPECT_EQ(data_folder(), get_folder(kCsidlAppData) + L"Auralith");
}

TEST(PlatformTheme, WineIsSeenAsACompatibilityLayer) {
  const ThemePlatformFacts facts = read_theme_platform_facts();
  // The test prefix must be detected as a compatibility layer, and dark windows must then be
  // refused even with the build number checked below.
  EXPECT_TRUE(facts.on_compatibility_layer);
  EXPECT_GT(facts.build_number, 17762u);  // the test prefix reports Windows 10
  EXPECT_FALSE(platform_supports_dark_windows(facts));
}
