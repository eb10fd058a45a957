// Saves survive a kill at any moment: save_loop.exe saves one file over
// and over (each save a new generation) and is killed at random moments,
// ten times for each file; after every kill the file must hold one whole
// generation, and the next save must clear away what the killed one left.
// Most of a save is spent making its content; so that the kills land
// while files are written, each waits (after a random start) for a save's
// temporary file to appear and then a random few milliseconds more. The
// figures go to the test's output.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

#include "base/directory_iterator.h"
#include "save_generations.h"
#include "support/temp_folder.h"

namespace {
constexpr int kKills = 10;
// Long enough for the program to start and be several saves in.
constexpr int kLatestStartMs = 1500;
constexpr int kEarliestStartMs = 150;
// After the temporary file appeared: up to about the time its writing takes.
constexpr int kLatestKillAfterFileMs = 10;
// A save that writes no temporary file is killed all the same.
constexpr int kLongestFileWaitMs = 3000;

std::wstring save_loop_exe() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  return path.substr(0, path.rfind(L'\\') + 1) + L"save_loop.exe";
}

struct TempFiles {
  int count = 0;
  std::uint64_t largest = 0;
};
TempFiles temp_files(const std::wstring& folder) {
  TempFiles found;
  XDirectoryIterator it(folder + L"*.rewrite.tmp", false);
  while (it.next()) {
    ++found.count;
    const auto size = (static_cast<std::uint64_t>(it.data().nFileSizeHigh) << 32) | it.data().nFileSizeLow;
    found.largest = std::max(found.largest, size);
  }
  return found;
}

struct Saves {
  const wchar_t* kind;
  std::function<bool(const std::wstring&, std::uint64_t)> save;
  std::function<std::optional<std::uint64_t>(const std::wstring&)> generation;
};

void kill_during_saves(const Saves& saves) {
  TempFolder folder;
  ASSERT_TRUE(saves.save(folder.path(), 1));
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> start(kEarliestStartMs, kLatestStartMs);
  std::uniform_int_distribution<int> after_file(0, kLatestKillAfterFileMs);
  int kills_leaving_temp = 0;
  std::uint64_t largest_temp = 0;
  std::uint64_t first = 2;
  std::printf("%ls, seed %u:\n", saves.kind, seed);
  for (int kill = 1; kill <= kKills; ++kill, first += 1000) {
    // Without its last backslash, which would escape the closing quote.
    const std::wstring folder_argument = folder.path().substr(0, folder.path().size() - 1);
    std::wstring command = L"\"" + save_loop_exe() + L"\" " + saves.kind + L" \"" + folder_argument + L"\" " +
                           std::to_wstring(first);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    const int start_ms = start(random);
    const int after_file_ms = after_file(random);
    bool ended_early = WaitForSingleObject(process.hProcess, static_cast<DWORD>(start_ms)) == WAIT_OBJECT_0;
    for (int waited = 0; !ended_early && temp_files(folder.path()).count == 0 && waited < kLongestFileWaitMs; ++waited)
      ended_early = WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0;
    Sleep(static_cast<DWORD>(after_file_ms));
    TerminateProcess(process.hProcess, 9);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_FALSE(ended_early) << "the saving program stopped on its own";

    const std::optional<std::uint64_t> generation = saves.generation(folder.path());
    const TempFiles left = temp_files(folder.path());
    kills_leaving_temp += left.count > 0;
    largest_temp = std::max(largest_temp, left.largest);
    std::printf("  kill %d (%d ms, then %d ms into a file): %s generation %llu, %d temporary file(s), largest %llu bytes\n",
                kill, start_ms, after_file_ms, generation ? "whole" : "BROKEN", generation ? static_cast<unsigned long long>(*generation) : 0ull,
                left.count, static_cast<unsigned long long>(left.largest));
    ASSERT_TRUE(generation.has_value()) << "kill " << kill << " left a broken file";
  }
  const std::uint64_t last = first;
  ASSERT_TRUE(saves.save(folder.path(), last));
  EXPECT_EQ(saves.generation(folder.path()), last);
  const int left_after_next_save = temp_files(folder.path()).count;
  EXPECT_EQ(left_after_next_save, 0) << "the next save removes what killed saves left";
  std::printf("  %d of %d kills left temporary files (largest %llu bytes); %d left after the next save\n",
              kills_leaving_temp, kKills, static_cast<unsigned long long>(largest_temp), left_after_next_save);
}
}  // namespace

TEST(SaveKill, ResultCacheHoldsOneWholeGenerationAfterEveryKill) {
  kill_during_saves({L"cache", save_generations::save_cache, save_generations::cache_generation});
}

TEST(SaveKill, WatchFolderListHoldsOneWholeGenerationAfterEveryKill) {
  kill_during_saves({L"list", save_generations::save_list, save_generations::list_generation});
}
