#include "shell/crash_memory_walk.h"

#include <limits>

namespace {
// At most `wanted` bytes from `start` up to the top of the address space.
std::uint64_t bytes_below_top(std::uint64_t start, std::uint64_t wanted) {
  const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - start;  // less one
  return room < wanted ? room + 1 : wanted;
}
}  // namespace

DumpMemoryRegion memory_around(std::uint64_t value) {
  const std::uint64_t base = value < kDumpRegionLead ? value : value - kDumpRegionLead;
  return {base, static_cast<std::uint32_t>(bytes_below_top(base, kDumpRegionSize))};
}

CrashMemoryWalk::CrashMemoryWalk(const DumpRegisters& registers)
    : registers_(registers),
      stack_cursor_(registers[kRsp] & ~std::uint64_t{7}),
      stack_left_(bytes_below_top(stack_cursor_, kDumpStackWalkBytes)) {}

std::optional<DumpMemoryRegion> CrashMemoryWalk::next(const DumpMemoryProbe& probe) {
  if (next_register_ < registers_.size()) return memory_around(registers_[next_register_++]);
  while (!finished_ && stack_left_ >= 8) {
    std::uint64_t value = 0;
    if (!probe.read_u64(stack_cursor_, value)) break;
    stack_cursor_ += 8;  // wraps only past the last word, when nothing is left
    stack_left_ -= 8;
    if (value >= kDumpSmallestPointer && probe.readable(value)) return memory_around(value);
  }
  finished_ = true;
  return std::nullopt;
}
