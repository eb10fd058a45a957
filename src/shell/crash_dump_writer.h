// Writing the minidump of a crashing process and starting the program again
// in crash-report mode.
#pragma once
#include <windows.h>
#include <dbghelp.h>

#include <string>

#include "shell/crash_memory_walk.h"

// Writes the dump of the current process to `dump_path` (replaced when it
// exists) with the unloaded modules, the exception of thread `thread_id` and
// the memory around its likely pointers. False, and no file, when the dump
// file cannot be created.
bool write_crash_dump(const std::wstring& dump_path, DWORD thread_id, EXCEPTION_POINTERS* exception);

// Starts `program_path` with `parameters` through the shell ("open",
// shown). Nothing happens when the parameters are empty.
void start_crash_reporter(const std::wstring& program_path, const std::wstring& parameters);

// The 16 general registers of a thread context in the dump's order.
DumpRegisters dump_registers(const CONTEXT& context);

// Reads the current process's memory without ever faulting.
class CurrentProcessMemory : public DumpMemoryProbe {
 public:
  bool read_u64(std::uint64_t address, std::uint64_t& value) const override;
  // Committed, neither guarded nor inaccessible.
  bool readable(std::uint64_t address) const override;
};

// The dump's callback: its parameter is the CrashMemoryWalk of the crashing
// thread. Memory calls get the walk's next region (FALSE ends the list);
// every other call is answered TRUE.
BOOL CALLBACK dump_memory_callback(PVOID walk, PMINIDUMP_CALLBACK_INPUT input, PMINIDUMP_CALLBACK_OUTPUT output);
