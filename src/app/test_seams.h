// The program's test seams, taken from its environment at start. Each is
// off unless its variable is set, and then changes nothing but what it
// names; tests and the demo use them to run the real program end to end:
//   TALLYDISC_SETTINGS_KEY    the settings key below HKEY_CURRENT_USER in
//                             place of "Software\Lumenvale\Auralith" (tests
//                             running at the same time keep apart)
//   TALLYDISC_MESSAGE_BOX_LOG message boxes are not shown; each is appended
//                             to this file as one UTF-8 line
//                             "<caption>\t<type>\t<text>" (line breaks of
//                             the text as "\n") and answered with its first
//                             button
//   TALLYDISC_TIMER_GAP_LOG   the longest gap between the main window's timer
//                             ticks during each run is appended to this file
//                             (ui/timer_gap_log.h)
// The application-data folder has its own variable, TALLYDISC_APPDATA
// (base/known_folders.h), which the scanner inherits.
#pragma once
#include <string>

// The settings key path for this process.
std::wstring settings_key_path_from_environment();
// Installs the message-box and timer-gap seams when their variables are set.
void install_test_seams_from_environment();
