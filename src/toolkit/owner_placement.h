// Where the program's dialogs open: centred over the window that owns them
// (the work area when there is none), kept inside that monitor's work area.
#pragma once
#include <windows.h>

void centre_over_owner(HWND dialog);
