// The settings store: values under one per-user registry key. Every call
// opens the key, does its work and closes it; nothing is cached, so a value
// written anywhere is seen by the next read. A missing key or value, a
// failed read or a wrong type reads as 0 or as the empty string, which is
// always the setting's default.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "shell/setting_names.h"

inline constexpr wchar_t kSettingsKeyPath[] = L"Software\\Lumenvale\\Auralith";

// The process-wide location of the settings key; start-up sets it first.
void set_settings_location(HKEY root, const std::wstring& key_path);
HKEY settings_root();
std::wstring settings_key_path();

std::uint32_t read_setting_dword(const wchar_t* name);
// Screen coordinates are stored as their 32-bit two's-complement pattern.
inline std::int32_t read_setting_signed(const wchar_t* name) {
  return static_cast<std::int32_t>(read_setting_dword(name));
}
// `root` and `key_path` replace the settings key when given.
std::wstring read_setting_string(const wchar_t* name, HKEY root = nullptr, const wchar_t* key_path = nullptr);
bool write_setting(const void* data, DWORD size, DWORD type, const wchar_t* name, HKEY root = nullptr,
                   const wchar_t* key_path = nullptr);
inline bool write_setting_dword(const wchar_t* name, std::uint32_t value) {
  return write_setting(&value, sizeof value, REG_DWORD, name);
}
