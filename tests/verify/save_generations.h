// Saves in numbered generations for the kill test: the result cache and the
// watch-folder list, each of a size that makes a save take a while, and the
// check that a file holds one whole generation.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "library/watch_folder_list.h"
#include "verify/result_cache.h"

namespace save_generations {
inline constexpr std::uint32_t kCacheEntries = 100000;  // about 20 MB
inline constexpr std::size_t kListFolders = 20000;      // about 4 MB

inline std::wstring cache_path(const std::wstring& folder) { return folder + L"TDResultCache.bin"; }

inline std::wstring cache_line(std::uint32_t id, std::uint64_t generation) {
  return L"Track " + std::to_wstring(id % 99 + 1) + L": Tallydisc Verified Confidence " +
         std::to_wstring(generation % 200) + L", Pressing Offset +0 [TDv2 CRC 0A1B2C3D]";
}

inline bool save_cache(const std::wstring& folder, std::uint64_t generation) {
  clsTDResultCache cache(cache_path(folder));
  for (std::uint32_t id = 1; id <= kCacheEntries; ++id)
    cache.store(id, generation, static_cast<std::int32_t>(generation % 5), cache_line(id, generation));
  return cache.save();
}

// The generation the file holds whole, or nothing.
inline std::optional<std::uint64_t> cache_generation(const std::wstring& folder) {
  clsTDResultCache cache(cache_path(folder));
  cache.load();
  if (cache.size() != kCacheEntries) return std::nullopt;
  const auto first = cache.find(1);
  if (!first) return std::nullopt;
  for (std::uint32_t id = 1; id <= kCacheEntries; ++id) {
    const auto e = cache.find(id);
    if (!e || e->file_stamp != first->file_stamp || e->line != cache_line(id, first->file_stamp)) return std::nullopt;
  }
  return first->file_stamp;
}

inline std::wstring list_folder(std::size_t i, std::uint64_t generation) {
  return L"D:\\Library of generation " + std::to_wstring(generation) + L"\\Folder " + std::to_wstring(i) +
         L" with a name long enough to be a real one";
}

inline bool save_list(const std::wstring& folder, std::uint64_t generation) {
  std::vector<std::wstring> folders;
  for (std::size_t i = 0; i < kListFolders; ++i) folders.push_back(list_folder(i, generation));
  WatchFolderList list(folder);
  return list.save(folders);
}

inline std::optional<std::uint64_t> list_generation(const std::wstring& folder) {
  const std::vector<std::wstring> folders = WatchFolderList(folder).folders();
  if (folders.size() != kListFolders) return std::nullopt;
  const std::wstring prefix = L"D:\\Library of generation ";
  if (folders[0].rfind(prefix, 0) != 0) return std::nullopt;
  const std::uint64_t generation = std::stoull(folders[0].substr(prefix.size()));
  for (std::size_t i = 0; i < kListFolders; ++i)
    if (folders[i] != list_folder(i, generation)) return std::nullopt;
  return generation;
}
}  // namespace save_generations
