// The toolkit's message box: the platform's message box look-alike drawn in
// the theme's colours, with an icon, the text and OK or OK and Cancel. It
// returns the ids the platform's message box returns (IDOK, IDCANCEL).
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Shows the toolkit's box whatever the theme. `type` takes MB_OK or
// MB_OKCANCEL and one of MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION,
// MB_ICONQUESTION.
int dark_message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);
// What the windows call: the toolkit's box in the dark theme, the
// platform's MessageBoxW in the light one.
int themed_message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

// Test seam: while an answerer is set, themed_message_box shows nothing and
// returns the answerer's id for the box it would have shown (tests and the
// program's end-to-end runs see every message without a person to click).
// An empty function restores the boxes.
struct MessageBoxCall {
  HWND owner = nullptr;
  std::wstring text;
  std::wstring caption;
  UINT type = 0;
};
using MessageBoxAnswerer = std::function<int(const MessageBoxCall&)>;
void set_message_box_answerer(MessageBoxAnswerer answerer);
