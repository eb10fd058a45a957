#include "shell/crash_memory_walk.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {
// A made-up process: 8-byte stack words at given addresses, and readable
// ranges [first, last].
class FakeProcess : public DumpMemoryProbe {
 public:
  std::map<std::uint64_t, std::uint64_t> words;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> readable_ranges;
  mutable std::vector<std::uint64_t> reads;

  bool read_u64(std::uint64_t address, std::uint64_t& value) const override {
    reads.push_back(address);
    const auto it = words.find(address);
    if (it == words.end()) return false;
    value = it->second;
    return true;
  }
  bool readable(std::uint64_t address) const override {
    for (const auto& [first, last] : readable_ranges)
      if (address >= first && address <= last) return true;
    return false;
  }
};

std::vector<DumpMemoryRegion> all_regions(CrashMemoryWalk& walk, const FakeProcess& process) {
  std::vector<DumpMemoryRegion> out;
  while (auto region = walk.next(process)) {
    out.push_back(*region);
    if (out.size() > 1000) break;  // a walk that never ends fails below
  }
  return out;
}
}  // namespace

TEST(CrashMemoryWalk, RegionAroundAValue) {
  const struct {
    std::uint64_t value, base;
    std::uint32_t size;
  } cases[] = {
      {0, 0, 1024},
      {511, 511, 1024},  // below the lead: starts at the value
      {512, 0, 1024},
      {0x7ffe'1234'5678, 0x7ffe'1234'5478, 1024},
      {~std::uint64_t{0}, ~std::uint64_t{0} - 512, 513},  // stops at the top, never wraps
      {~std::uint64_t{0} - 200, ~std::uint64_t{0} - 712, 713},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(memory_around(c.value), (DumpMemoryRegion{c.base, c.size})) << c.value;
  }
}

TEST(CrashMemoryWalk, RegistersFirstInTheirOrderThenReadablePointersOnTheStack) {
  DumpRegisters registers{};
  for (std::size_t i = 0; i < registers.size(); ++i) registers[i] = 0x10000 * (i + 1);
  const std::uint64_t rsp = 0x50'0000 + 5;  // not aligned: the walk starts at 0x50'0000
  registers[kRsp] = rsp;

  FakeProcess process;
  process.readable_ranges = {{0x9000'0000, 0x9000'ffff}};
  for (std::uint64_t a = 0x50'0000; a < 0x50'0000 + 1024; a += 8) process.words[a] = 0;
  process.words[0x50'0000] = 0x9000'0100;        // readable pointer
  process.words[0x50'0008] = 4095;                // too small to be a pointer
  process.words[0x50'0010] = 0x1234'0000;         // points nowhere readable
  process.words[0x50'0018] = 0x9000'0000;         // readable
  process.words[0x50'0000 + 1016] = 0x9000'ff00;  // last word walked
  process.words[0x50'0000 + 1024] = 0x9000'0200;  // past the 1024 bytes

  CrashMemoryWalk walk(registers);
  const auto regions = all_regions(walk, process);
  ASSERT_EQ(regions.size(), 19u);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(regions[i], memory_around(registers[i])) << "register " << i;
  EXPECT_EQ(regions[kRsp], memory_around(rsp));
  EXPECT_EQ(regions[16], memory_around(0x9000'0100));
  EXPECT_EQ(regions[17], memory_around(0x9000'0000));
  EXPECT_EQ(regions[18], memory_around(0x9000'ff00));
  EXPECT_EQ(process.reads.size(), 128u);  // 1024 bytes, 8 at a time
  EXPECT_EQ(process.reads.front(), 0x50'0000u);
  EXPECT_FALSE(walk.next(process).has_value());  // an ended list stays ended
}

TEST(CrashMemoryWalk, UnreadableStackStopsTheWalk) {
  DumpRegisters registers{};
  registers[kRsp] = 0x70'0000;
  FakeProcess process;
  process.readable_ranges = {{0x9000'0000, 0x9000'ffff}};
  process.words[0x70'0000] = 0x9000'0010;
  // 0x70'0008 is missing: nothing beyond it is looked at.
  process.words[0x70'0010] = 0x9000'0020;

  CrashMemoryWalk walk(registers);
  const auto regions = all_regions(walk, process);
  ASSERT_EQ(regions.size(), 17u);
  EXPECT_EQ(regions[16], memory_around(0x9000'0010));
  EXPECT_EQ(process.reads, (std::vector<std::uint64_t>{0x70'0000, 0x70'0008}));
}

TEST(CrashMemoryWalk, StackAtTheTopOfTheAddressSpaceEndsThere) {
  DumpRegisters registers{};
  registers[kRsp] = ~std::uint64_t{0} - 20;  // three whole words below the top
  FakeProcess process;
  process.readable_ranges = {{0, ~std::uint64_t{0}}};
  const std::uint64_t start = registers[kRsp] & ~std::uint64_t{7};
  for (std::uint64_t a = start; a != 0 && a >= start; a += 8) process.words[a] = 0x9000'0000;

  CrashMemoryWalk walk(registers);
  const auto regions = all_regions(walk, process);
  EXPECT_EQ(regions.size(), 16u + 3u);
}
