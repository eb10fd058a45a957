/*
 * Tests deleting a corrupted file, with scripted answers standing in for the confirmation dialog
 * and the message box. Each test fixture redirects settings to a registry key of its own, so
 * stored "don't ask again" choices start empty. It checks which questions appear, what is stored,
 * what happens to the file and its read-only attribute on cancel, and permanent, failed and
 * recycle-bin deletions. It also runs the fingerprinter on a truncated WAV for the details lines,
 * and checks how the details text file is named and encoded. Finally it checks that a temporary
 * text file with no viewer is removed at once.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <regex>

#include "audio/program_folder.h"
#include "base/file_ops.h"
#include "base/path_rules.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "shell/settings_store.h"
#include "support/paths.h"
#include "support/temp_folder.h"
#include "ui/corrupted_file_delete.h"
#include "ui/corrupted_file_details.h"
#include "ui/corrupted_file_rules.h"
#include "ui/temporary_text_viewer.h"

namespace {
// The confirmation dialog and the message box, answered from a script.
struct ScriptedDialogs {
  // Answers are used front first, one for each question asked.
  std::deque<ConfirmAnswer> answers;
  // Every confirmation text, in the order it was asked.
  std::vector<std::wstring> asked;
  // Every message-box text shown.
  std::vector<std::wstring> told;

  DeleteDialogs dialogs() {
    return {[this](const std::wstring& message) {
              asked.push_back(message);
              // An unscripted question fails the test, and a value-initialized answer is returned
              // so that the code under test can go on.
              EXPECT_FALSE(answers.empty()) << "unexpected question: " << wide_to_utf8(message);
              if (answers.empty()) return ConfirmAnswer{};
              const ConfirmAnswer a = answers.front();
              answers.pop_front();
              return a;
            },
            [this](const std::wstring& message) { told.push_back(message); }};
  }
};

// Going by the names, the first member is whether OK was chosen and the second whether the skip
// box was ticked.
constexpr ConfirmAnswer kOk{true, false};
constexpr ConfirmAnswer kOkAndSkip{true, true};
constexpr ConfirmAnswer kCancelAfterTicking{false, true};

bool read_only(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}

class CorruptedFileDelete : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs apart, and the tree is deleted first so that leftovers
    // from an earlier run cannot preset any setting.
    key_ = L"Software\\Lumenvale\\AuralithDeleteTest-" + std::to_wstring(GetCurrentProcessId());
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
    set_settings_location(HKEY_CURRENT_USER, key_);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
    // Restores the normal settings location for the tests that follow.
    set_settings_location(HKEY_CURRENT_USER, kSettingsKeyPath);
  }
  std::wstring read_only_file(const wchar_t* name) {
    const std::wstring path = folder_.write(name, "corrupted");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    return path;
  }
  // Settings that exist at all (a cancelled question writes none).
  bool setting_exists(const wchar_t* name) {
    // A null buffer with RRF_RT_ANY only asks whether a value of any type exists.
    DWORD size = 0;
    return RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), name, RRF_RT_ANY, nullptr, nullptr, &size) == ERROR_SUCCESS;
  }

  std::wstring key_;
  TempFolder folder_;
  ScriptedDialogs script_;
};
}  // namespace

TEST_F(CorruptedFileDelete, ReadOnlyFileAsksOneQuestionOnly) {
  // kNoRecyle makes the deletion permanent instead of going to the recycle bin.
  write_setting_dword(setting::kNoRecyle, 1);
  const std::wstring path = read_only_file(L"ro.flac");
  script_.answers = {kOk};
  EXPECT_EQ(delete_corrupted_file(path, script_.dialogs()), DeleteOutcome::kDeleted);
  // The read-only question replaces the general one, so exactly one question is asked.
  EXPECT_EQ(script_.asked, std::vector<std::wstring>{L"This file is read only, delete?"});
  EXPECT_FALSE(file_exists(path));
}

TEST_F(CorruptedFileDelete, ReadOnlyQuestionStaysWhenOnlyTheGeneralOneIsSwitchedOff) {
  write_setting_dword(setting::kNoConfirmFileDelete, 1);
  const std::wstring path = read_only_file(L"ro.flac");
  script_.answers = {kCancelAfterTicking};
  EXPECT_EQ(delete_corrupted_file(path, script_.dialogs()), DeleteOutcome::kCancelled);
  // The general switch does not suppress the read-only question.
  EXPECT_EQ(script_.asked, std::vector<std::wstring>{L"This file is read only, delete?"});
  EXPECT_TRUE(read_only(path));
  // The box was ticked but the answer was Cancel, so the choice is not stored.
  EXPECT_FALSE(setting_exists(setting::kDelReadOnlyNoConfirm));
}

TEST_F(CorruptedFileDelete, CancelAfterTickingTheBoxStoresNothingAndKeepsTheFileAsItWas) {
  const std::wstring plain = folder_.write(L"plain.flac", "x");
  script_.answers = {kCancelAfterTicking};
  EXPECT_EQ(delete_corrupted_file(plain, script_.dialogs()), DeleteOutcome::kCancelled);
  // Without kNoRecyle the general question is the recycle one.
  EXPECT_EQ(script_.asked, std::vector<std::wstring>{L"Recycle File?   (subject to drive support)"});
  EXPECT_TRUE(file_exists(plain));
  EXPECT_FALSE(setting_exists(setting::kNoConfirmFileDelete));

  // Read-only question switched off: the attribute is cleared for the
  // general question, and put back when that is cancelled.
  write_setting_dword(setting::kDelReadOnlyNoConfirm, 1);
  write_setting_dword(setting::kNoRecyle, 1);
  const std::wstring ro = read_only_file(L"ro.flac");
  script_.answers = {kCancelAfterTicking};
  EXPECT_EQ(delete_corrupted_file(ro, script_.dialogs()), DeleteOutcome::kCancelled);
  EXPECT_EQ(script_.asked.back(), L"Permanently Delete File?");
  // The attribute was cleared before asking, and it is set again after the cancel.
  EXPECT_TRUE(read_only(ro));
  EXPECT_FALSE(setting_exists(setting::kNoConfirmFileDelete));
  EXPECT_TRUE(script_.told.empty());
}

TEST_F(CorruptedFileDelete, SkipWithOkIsStoredAndAsksNoMore) {
  write_setting_dword(setting::kNoRecyle, 1);
  const std::wstring first = folder_.write(L"1.flac", "x");
  const std::wstring second = folder_.write(L"2.flac", "x");
  script_.answers = {kOkAndSkip};
  EXPECT_EQ(delete_corrupted_file(first, script_.dialogs()), DeleteOutcome::kDeleted);
  // OK with the box ticked stores 1, so the second call asks nothing.
  EXPECT_EQ(read_setting_dword(setting::kNoConfirmFileDelete), 1u);
  EXPECT_EQ(delete_corrupted_file(second, script_.dialogs()), DeleteOutcome::kDeleted);
  EXPECT_EQ(script_.asked.size(), 1u);
  EXPECT_FALSE(file_exists(second));
}

TEST_F(CorruptedFileDelete, NetworkPathGoesPermanentlyAndAFailureIsShown) {
  script_.answers = {kOk};
  // The UNC path gets the permanent question even though kNoRecyle is not set here.
  EXPECT_EQ(delete_corrupted_file(L"\\\\server\\share\\x.flac", script_.dialogs()), DeleteOutcome::kFailed);
  EXPECT_EQ(script_.asked, std::vector<std::wstring>{L"Permanently Delete File?"});
  EXPECT_EQ(script_.told, std::vector<std::wstring>{kDeleteFailedText});

  // A local file that cannot be deleted: held open without delete sharing.
  write_setting_dword(setting::kNoRecyle, 1);
  write_setting_dword(setting::kNoConfirmFileDelete, 1);
  const std::wstring held = folder_.write(L"held.flac", "x");
  XFile holder(held);
  holder.open(GENERIC_READ, OPEN_EXISTING, true);
  ASSERT_TRUE(holder.is_open());
  EXPECT_EQ(delete_corrupted_file(held, script_.dialogs()), DeleteOutcome::kFailed);
  // No question is asked because kNoConfirmFileDelete is set, but the failure adds a second
  // message.
  EXPECT_EQ(script_.told.size(), 2u);
  // Closing first releases the handle, and the file must still exist afterwards.
  holder.close();
  EXPECT_TRUE(file_exists(held));
}

TEST_F(CorruptedFileDelete, RecycleBinReallyTakesTheFile) {
  wchar_t home[MAX_PATH] = {};
  // The recycle bin's location comes from XDG_DATA_HOME, and the test stops if that variable is
  // not set.
  ASSERT_NE(GetEnvironmentVariableW(L"XDG_DATA_HOME", home, MAX_PATH), 0u) << "the test runs with its own trash";
  // Turns the value into a Windows path on drive Z: with backslashes.
  std::wstring trash = L"Z:" + std::wstring(home);
  for (wchar_t& c : trash)
    if (c == L'/') c = L'\\';
  // The trash lives in that folder, which has to exist.
  ASSERT_TRUE(create_directory_tree(trash));
  const std::wstring name = L"recycled-" + std::to_wstring(GetCurrentProcessId()) + L".flac";
  const std::wstring path = folder_.write(name, "the corrupted bytes");
  script_.answers = {kOk};
  EXPECT_EQ(delete_corrupted_file(path, script_.dialogs()), DeleteOutcome::kDeleted);
  EXPECT_FALSE(file_exists(path));
  // The recycled file must keep its name and its bytes under Trash\files.
  const std::wstring in_trash = trash + L"\\Trash\\files\\" + name;
  EXPECT_EQ(read_file_bytes(in_trash), "the corrupted bytes");
  delete_file(in_trash);
}

TEST(CorruptedFileDetails, LinesOfTheFingerprinterWrittenInTheAnsiCodePage) {
  // Points the program folder at the distribution folder, so that its fingerprinter is run.
  set_program_folder_override(dist_folder());
  TempFolder folder;
  // A WAV whose data chunk promises more than the file holds.
  std::string wav = std::string("RIFF\x24\x10\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xAC\x00\x00"
                                "\x10\xB1\x02\x00\x04\x00\x10\x00" "data\x00\x10\x00\x00", 44);
  // 1000 bytes of sample data follow the 44-byte header.
  wav += std::string(1000, '\x11');
  const std::wstring cut = folder.write(L"cut.wav", wav);
  const CorruptedFileDetails details = corrupted_file_details(cut);
  EXPECT_TRUE(details.fingerprinter_ran);
  EXPECT_EQ(details.lines, std::vector<std::wstring>{L"Decode error after 0 sample frames in '" + cut + L"'"});
  // An unknown extension gives a single unsupported-format line.
  EXPECT_EQ(corrupted_file_details(folder.write(L"x.xyz", "?")).lines,
            std::vector<std::wstring>{L"Unsupported file format: .xyz"});

  const TempFileName file = write_details_file({L"first line", L"caf\u00e9"});
  ASSERT_TRUE(file.ok());
  // The name is "_TD-", 32 uppercase hex digits, a dash, a number and ".txt".
  EXPECT_TRUE(std::regex_match(wide_to_utf8(file_part(file.path)), std::regex("_TD-[0-9A-F]{32}-[0-9]+\\.txt")));
  // é is one byte in a single-byte ANSI code page and two bytes when the code page is UTF-8. Every
  // line, the last one included, ends in CRLF.
  const std::string accent = GetACP() == CP_UTF8 ? "\xC3\xA9" : "\xE9";
  EXPECT_EQ(read_file_bytes(file.path), "first line\r\ncaf" + accent + "\r\n");
  delete_file(file.path);
  // Clears the override so that later tests use the normal program folder.
  set_program_folder_override(L"");
}

TEST(TemporaryTextFile, NoViewerMeansTheFileGoesAtOnce) {
  TempFolder folder;
  const std::wstring path = folder.write(L"report.no-viewer-for-this", "text");
  // False means no viewer was started, and the file is deleted anyway.
  EXPECT_FALSE(show_temporary_text_file(path));
  EXPECT_FALSE(file_exists(path));
}
