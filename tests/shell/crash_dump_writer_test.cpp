// The dump's memory callback and its view of the process, called directly:
// the compatibility layer's dump writer never calls the callback itself.
#include "shell/crash_dump_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A page that is reserved and committed but cannot be read, released after.
struct NoAccessPage {
  // The page is committed, so its address is mapped, but it is PAGE_NOACCESS, so every read of it
  // must fail without faulting.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
  ~NoAccessPage() { VirtualFree(page, 0, MEM_RELEASE); }
  std::uint64_t address() const { return reinterpret_cast<std::uint64_t>(page); }
};

// Static storage keeps this buffer's address readable for the whole test. Offsets into it stand
// for pointers found on the stack.
char g_readable_target[64];
}  // namespace

TEST(CrashDumpWriter, MemoryCallbackAddsTheRegistersThenReadablePointersOnTheStack) {
  NoAccessPage no_access;
  ASSERT_NE(no_access.page, nullptr);
  // A made-up stack of exactly the 1024 bytes walked.
  alignas(8) std::uint64_t stack[128] = {};
  const auto target = reinterpret_cast<std::uint64_t>(g_readable_target) + 8;
  stack[3] = target;
  stack[5] = 16;                      // too small to be a pointer
  stack[7] = no_access.address() + 8;  // not readable
  stack[127] = target + 16;

  CONTEXT context{};
  RtlCaptureContext(&context);
  // Only the stack pointer is redirected. The other registers keep the live values captured above,
  // so their regions are real addresses of this thread.
  context.Rsp = reinterpret_cast<std::uint64_t>(stack);
  CrashMemoryWalk walk(dump_registers(context));

  MINIDUMP_CALLBACK_INPUT input{};
  // A callback type other than MemoryCallback must be answered TRUE without taking an entry from
  // the walk.
  input.CallbackType = ModuleCallback;
  MINIDUMP_CALLBACK_OUTPUT output{};
  EXPECT_TRUE(dump_memory_callback(&walk, &input, &output)) << "other callbacks are answered TRUE";

  input.CallbackType = MemoryCallback;
  std::vector<DumpMemoryRegion> regions;
  // Each TRUE answer puts one region in output. FALSE means the walk has ended. The cap of 200
  // keeps a walk that never ends from looping forever.
  while (regions.size() < 200 && dump_memory_callback(&walk, &input, &output))
    regions.push_back({output.MemoryBase, output.MemorySize});
  // 18 is the 16 registers plus the two readable stack words at stack[3] and stack[127]. The zero
  // words and stack[5] are too small to be pointers, and stack[7] is unreadable.
  ASSERT_EQ(regions.size(), 18u);
  const std::uint64_t registers[] = {context.Rax, context.Rbx, context.Rcx, context.Rdx, context.Rsi, context.Rdi,
                                     context.Rsp, context.Rbp, context.R8,  context.R9,  context.R10, context.R11,
                                     context.R12, context.R13, context.R14, context.R15};
  // Regions come in the fixed register order listed above, starting with Rax. Each one must equal
  // memory_around of that register's captured value.
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(regions[i], memory_around(registers[i])) << "register " << i;
  EXPECT_EQ(regions[16], memory_around(target));
  EXPECT_EQ(regions[17], memory_around(target + 16));
  EXPECT_FALSE(dump_memory_callback(&walk, &input, &output)) << "the list stays ended";
}

TEST(CrashDumpWriter, ProcessMemoryIsReadWithoutFaulting) {
  const CurrentProcessMemory memory;
  // The word is read back through the probe, so both the returned flag and the copied value are
  // checked against a known pattern.
  std::uint64_t word = 0x1122334455667788;
  std::uint64_t read = 0;
  EXPECT_TRUE(memory.read_u64(reinterpret_cast<std::uint64_t>(&word), read));
  EXPECT_EQ(read, word);
  EXPECT_TRUE(memory.readable(reinterpret_cast<std::uint64_t>(&word)));

  NoAccessPage no_access;
  EXPECT_FALSE(memory.readable(no_access.address()));
  EXPECT_FALSE(memory.read_u64(no_access.address(), read));

  // A guard page raises an exception on its first touch, so it must count as unreadable even
  // though its base protection is read-write.
  void* guarded = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE | PAGE_GUARD);
  ASSERT_NE(guarded, nullptr);
  EXPECT_FALSE(memory.readable(reinterpret_cast<std::uint64_t>(guarded)));
  VirtualFree(guarded, 0, MEM_RELEASE);
  // After the release the address is no longer mapped, so it must also read as unreadable.
  EXPECT_FALSE(memory.readable(reinterpret_cast<std::uint64_t>(guarded))) << "released memory";
  // Address 16 lies in the lowest page of the address space, which is not mapped.
  EXPECT_FALSE(memory.readable(16));
}
