// Runs a fuzz target where no fuzzing engine is linked (compilers without
// libFuzzer): every seed named on the command line (files, or folders of
// them), then pseudo-random mutations of the seeds (byte changes,
// insertions, cuts, framing tokens, splices). The seed of the generator is
// fixed, so a failure repeats; built with the sanitizers, this keeps every
// target's checks in the ordinary test run.
//   runner [--mutations N] SEED...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
constexpr long kDefaultMutations = 200000;
constexpr std::size_t kMaxInput = 4096;

using Input = std::vector<std::uint8_t>;

void run(const Input& input) {
  // An exact-size heap copy, so that a read past the end is caught.
  const auto copy = std::make_unique<std::uint8_t[]>(input.size() + (input.empty() ? 1 : 0));
  if (!input.empty()) std::memcpy(copy.get(), input.data(), input.size());
  LLVMFuzzerTestOneInput(copy.get(), input.size());
}

Input read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Input(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Input mutate(const std::vector<Input>& seeds, std::mt19937& random) {
  // Bytes and tokens that frame the formats under test.
  static const char* const kTokens[] = {"\r\n", "\n", "\r", " ", ":", ";", "#", "{_; _}", "0\r\n\r\n",
                                        "FFFFFFFFFFFFFFFFF", "HTTP/1.1 ", "200", "\r\n\r\n", "Exif\0\0II*\0",
                                        "4294967295", "-1"};
  Input s = seeds[random() % seeds.size()];
  const int edits = 1 + static_cast<int>(random() % 8);
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = random() % (s.size() + 1);
    switch (random() % 7) {
      case 0:
        if (at < s.size()) s[at] = static_cast<std::uint8_t>(random());
        break;
      case 1:
        if (at < s.size()) s[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 2:
        if (at < s.size()) s.erase(s.begin() + static_cast<std::ptrdiff_t>(at), s.begin() + static_cast<std::ptrdiff_t>(std::min(s.size(), at + 1 + random() % 8)));
        break;
      case 3: {
        const char* token = kTokens[random() % std::size(kTokens)];
        const std::size_t length = std::strlen(token) + (token[0] == 'E' ? 6 : 0);
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), token, token + length);
        break;
      }
      case 4:
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), 1 + random() % 64, static_cast<std::uint8_t>(random()));
        break;
      case 5:
        s.resize(at);
        break;
      default: {
        const Input& other = seeds[random() % seeds.size()];
        const std::size_t from = random() % (other.size() + 1);
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      }
    }
  }
  if (s.size() > kMaxInput) s.resize(kMaxInput);
  return s;
}
}  // namespace

int main(int argc, char** argv) {
  long mutations = kDefaultMutations;
  std::vector<Input> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mutations") == 0 && i + 1 < argc) {
      mutations = std::strtol(argv[++i], nullptr, 10);
      continue;
    }
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path)) seeds.push_back(read_file(entry.path()));
    } else if (std::filesystem::is_regular_file(path)) {
      seeds.push_back(read_file(path));
    } else {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "no seeds\n");
    return 1;
  }
  for (const Input& seed : seeds) run(seed);
  std::mt19937 random(20261211);
  for (long n = 0; n < mutations; ++n) run(mutate(seeds, random));
  std::printf("%zu seeds and %ld mutations ran\n", seeds.size(), mutations);
  return 0;
}
