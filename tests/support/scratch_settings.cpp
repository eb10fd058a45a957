/*
 * Builds a registry key name unique per process and per object, clears any leftovers under it, and
 * points the settings store there until the destructor restores the default location.
 */
#include "support/scratch_settings.h"

#include <windows.h>

#include <atomic>

#include "shell/settings_store.h"

ScratchSettingsKey::ScratchSettingsKey() {
  static std::atomic<unsigned> counter{0};
  path_ = L"Software\\Lumenvale\\AuralithTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(counter++);
  RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  set_settings_location(HKEY_CURRENT_USER, path_);
}

ScratchSettingsKey::~ScratchSettingsKey() {
  RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  set_settings_location(HKEY_CURRENT_USER, kSettingsKeyPath);
}
