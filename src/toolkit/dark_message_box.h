// The toolkit's message box: the platform's message box look-alike drawn in
// the theme's colours, with an icon, the text and OK or OK and Cancel. It
// returns the ids the platform's message box returns (IDOK, IDCANCEL).
#pragma once
#include <windows.h>

#include <string>

// Shows the toolkit's box whatever the theme. `type` takes MB_OK or
// MB_OKCANCEL and one of MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION,
// MB_ICONQUESTION.
int dark_message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);
// What the windows call: the toolkit's box in the dark theme, the
// platform's MessageBoxW in the light one.
int themed_message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);
