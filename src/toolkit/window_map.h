// The process-wide map from window handle to window object, shared by all
// threads: look-ups take the lock shared, insertions and removals exclusive.
#pragma once
#include <windows.h>

class XWindow;

void window_map_insert(HWND window, XWindow* object);
void window_map_remove(HWND window);
XWindow* window_map_find(HWND window);
