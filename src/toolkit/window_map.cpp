/*
 * Keeps the handle-to-object map behind one slim reader/writer lock. Window code on any thread can
 * look up its object while other threads register or unregister windows.
 */
#include "toolkit/window_map.h"

#include <unordered_map>

namespace {
SRWLOCK g_lock = SRWLOCK_INIT;

std::unordered_map<HWND, XWindow*>& windows() {
  static auto* map = new std::unordered_map<HWND, XWindow*>;  // outlives every window
  return *map;
}
}  // namespace

void window_map_insert(HWND window, XWindow* object) {
  AcquireSRWLockExclusive(&g_lock);
  // Inserting a handle again replaces its object.
  windows()[window] = object;
  ReleaseSRWLockExclusive(&g_lock);
}

void window_map_remove(HWND window) {
  AcquireSRWLockExclusive(&g_lock);
  windows().erase(window);
  ReleaseSRWLockExclusive(&g_lock);
}

XWindow* window_map_find(HWND window) {
  AcquireSRWLockShared(&g_lock);
  const auto& map = windows();
  const auto it = map.find(window);
  // The pointer is copied out before the shared lock is released; an unknown handle yields
  // nullptr.
  XWindow* found = it == map.end() ? nullptr : it->second;
  ReleaseSRWLockShared(&g_lock);
  return found;
}
