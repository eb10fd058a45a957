// A settings key of its own for one test: while the object lives, the
// settings store works in a fresh key under HKEY_CURRENT_USER; when it goes,
// the key is removed with everything below it and the store points at the
// real key again. No test touches real settings.
#pragma once
#include <string>

class ScratchSettingsKey {
 public:
  ScratchSettingsKey();
  ~ScratchSettingsKey();
  ScratchSettingsKey(const ScratchSettingsKey&) = delete;
  ScratchSettingsKey& operator=(const ScratchSettingsKey&) = delete;

  // Below HKEY_CURRENT_USER.
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};
