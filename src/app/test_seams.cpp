/*
 * Reads the test seams from the environment and installs them; each seam stays off when its
 * variable is empty or unset. The message-box seam appends one line per box to the named file and
 * answers it at once, and the timer-gap seam passes its path to TimerGapLog.
 */
#include "app/test_seams.h"

#include <windows.h>

#include "base/environment_variable.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "shell/settings_store.h"
#include "toolkit/dark_message_box.h"
#include "ui/timer_gap_log.h"

namespace {
// "<caption>\t<type>\t<text>", line breaks of the text written as "\n".
std::string message_box_log_line(const std::wstring& caption, unsigned type, const std::wstring& text) {
  // CR is dropped and LF becomes the two characters backslash and n, so "a\r\nb" is logged as a\nb
  // and each box stays on one line.
  std::wstring flat;
  for (wchar_t c : text) {
    if (c == L'\n') flat += L"\\n";
    else if (c != L'\r') flat += c;
  }
  return wide_to_utf8(caption) + "\t" + std::to_string(type) + "\t" + wide_to_utf8(flat) + "\n";
}
}  // namespace

std::wstring settings_key_path_from_environment() {
  const std::wstring key = environment_variable(L"TALLYDISC_SETTINGS_KEY");
  // An empty or unset variable falls back to the built-in key path.
  return key.empty() ? std::wstring(kSettingsKeyPath) : key;
}

void install_test_seams_from_environment() {
  const std::wstring boxes = environment_variable(L"TALLYDISC_MESSAGE_BOX_LOG");
  if (!boxes.empty()) {
    // The log path is captured by value, so the answerer keeps it after this function returns.
    set_message_box_answerer([boxes](const MessageBoxCall& call) {
      append_to_file(boxes, message_box_log_line(call.caption, call.type, call.text));
      // Only the button bits of the type choose the answer, which is always the first button; any
      // other button set, such as OK/Cancel, gets IDOK.
      switch (call.type & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        case MB_RETRYCANCEL: return IDRETRY;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        default: return IDOK;
      }
    });
  }
  const std::wstring gaps = environment_variable(L"TALLYDISC_TIMER_GAP_LOG");
  if (!gaps.empty()) TimerGapLog::setPath(gaps);
}
