// Which memory a crash dump adds around likely pointers: first the memory
// around each of the crashing thread's 16 general registers, then around
// every value on the top of its stack that points to readable memory. Kept
// apart from the dump writer so the order and the stop rules can be checked
// with made-up registers and stacks.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

// Memory around a value: this many bytes, starting this far below it.
inline constexpr std::uint32_t kDumpRegionSize = 1024;
inline constexpr std::uint64_t kDumpRegionLead = 512;
// How much of the stack is searched for pointers, and the smallest value
// taken for one (the first page is never mapped).
inline constexpr std::uint64_t kDumpStackWalkBytes = 1024;
inline constexpr std::uint64_t kDumpSmallestPointer = 4096;

struct DumpMemoryRegion {
  std::uint64_t base = 0;
  std::uint32_t size = 0;
  bool operator==(const DumpMemoryRegion&) const = default;
};

// The region starts at the value itself when it is below the lead, and ends
// at the top of the address space rather than wrapping around.
DumpMemoryRegion memory_around(std::uint64_t value);

// What the walk asks of the crashed process.
class DumpMemoryProbe {
 public:
  virtual ~DumpMemoryProbe() = default;
  // False when the 8 bytes at `address` cannot be read.
  virtual bool read_u64(std::uint64_t address, std::uint64_t& value) const = 0;
  virtual bool readable(std::uint64_t address) const = 0;
};

// General registers in the order the dump adds them.
enum DumpRegister { kRax, kRbx, kRcx, kRdx, kRsi, kRdi, kRsp, kRbp, kR8, kR9, kR10, kR11, kR12, kR13, kR14, kR15 };
using DumpRegisters = std::array<std::uint64_t, 16>;

class CrashMemoryWalk {
 public:
  explicit CrashMemoryWalk(const DumpRegisters& registers);
  // The next region to add; empty ends the list (for good).
  std::optional<DumpMemoryRegion> next(const DumpMemoryProbe& probe);

 private:
  DumpRegisters registers_;
  std::size_t next_register_ = 0;
  std::uint64_t stack_cursor_;
  std::uint64_t stack_left_;  // bytes still to walk
  bool finished_ = false;
};
