// What the main window must do after the settings dialog, from the state
// before the dialog opened and after it ended.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SettingsState {
  std::vector<std::wstring> watch_folders;  // in list order
  std::uint32_t req_two_or_more = 0;        // "TD-ReqTwoOrMore"
  std::uint32_t decode_all = 0;             // "TD-DecodeAll"
};

struct SettingsDialogFlags {
  bool restart_scanner = false;  // the library must be scanned again
  bool clear_results = false;    // cached results no longer hold
  friend bool operator==(const SettingsDialogFlags&, const SettingsDialogFlags&) = default;
};

// The scanner restarts when the folder list changed in length or in any
// entry (compared exactly, case included), when the confidence rule
// changed, or when decoding every song was switched on (switching it off
// needs no new scan). Cached results are cleared when the confidence rule
// changed, since they were judged by the old rule.
SettingsDialogFlags settings_dialog_flags(const SettingsState& before, const SettingsState& after);
