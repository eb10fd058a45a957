/*
 * Writes a minidump of the current process and restarts the program as the reporter.
 * write_crash_dump creates the file, builds a CrashMemoryWalk from the crashing thread's registers
 * and hands it to MiniDumpWriteDump through dump_memory_callback, which pulls one region for each
 * memory call. CurrentProcessMemory is the probe the walk uses to read stack words and to test
 * pointers.
 */
#include "shell/crash_dump_writer.h"

#include <shellapi.h>

#include <cstdint>

#include "base/path_rules.h"
#include "base/win_handles.h"

DumpRegisters dump_registers(const CONTEXT& c) {
  return {c.Rax, c.Rbx, c.Rcx, c.Rdx, c.Rsi, c.Rdi, c.Rsp, c.Rbp,
          c.R8,  c.R9,  c.R10, c.R11, c.R12, c.R13, c.R14, c.R15};
}

bool CurrentProcessMemory::read_u64(std::uint64_t address, std::uint64_t& value) const {
  // The protection is asked first: not every platform's ReadProcessMemory
  // refuses inaccessible pages of the calling process.
  if (address > UINT64_MAX - 7 || !readable(address) || !readable(address + 7)) return false;
  SIZE_T read = 0;
  return ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), &value, sizeof value,
                           &read) &&
         read == sizeof value;
}

bool CurrentProcessMemory::readable(std::uint64_t address) const {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(reinterpret_cast<const void*>(address), &info, sizeof info) == 0) return false;
  // Reserved and free ranges have no pages to read.
  if (info.State != MEM_COMMIT) return false;
  return (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0 && info.Protect != 0;
}

BOOL CALLBACK dump_memory_callback(PVOID walk, PMINIDUMP_CALLBACK_INPUT input, PMINIDUMP_CALLBACK_OUTPUT output) {
  if (input == nullptr || input->CallbackType != MemoryCallback) return TRUE;
  // Returning FALSE ends the memory list, so a missing walk or output adds no regions.
  if (walk == nullptr || output == nullptr) return FALSE;
  const std::optional<DumpMemoryRegion> region = static_cast<CrashMemoryWalk*>(walk)->next(CurrentProcessMemory());
  if (!region) return FALSE;
  output->MemoryBase = region->base;
  output->MemorySize = region->size;
  return TRUE;
}

bool write_crash_dump(const std::wstring& dump_path, DWORD thread_id, EXCEPTION_POINTERS* exception) {
  if (dump_path.empty()) return false;
  XFileHandle file(CreateFileW(make_long_path(dump_path, kLongPathLimitFile).c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;

  // The exception pointers belong to this process, hence FALSE for client pointers.
  MINIDUMP_EXCEPTION_INFORMATION crashing_thread{thread_id, exception, FALSE};
  // Without a context record the walk starts from registers that are all zero.
  CrashMemoryWalk walk(exception && exception->ContextRecord ? dump_registers(*exception->ContextRecord)
                                                             : DumpRegisters{});
  MINIDUMP_CALLBACK_INFORMATION callback{dump_memory_callback, &walk};
  // The result is not checked: once the file exists the function reports true.
  MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file.get(), MiniDumpWithUnloadedModules,
                    exception ? &crashing_thread : nullptr, nullptr, &callback);
  return true;
}

void start_crash_reporter(const std::wstring& program_path, const std::wstring& parameters) {
  if (parameters.empty()) return;
  ShellExecuteW(nullptr, L"open", program_path.c_str(), parameters.c_str(), nullptr, SW_SHOW);
}
