// The program the kill test kills: saves one file over and over, each save
// a new generation, until it is ended from outside.
//   save_loop cache|list FOLDER FIRST_GENERATION  (FOLDER without a last backslash)
#include <string>

#include "save_generations.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const std::wstring kind = argv[1];
  const std::wstring folder = std::wstring(argv[2]) + L"\\";
  for (std::uint64_t generation = std::stoull(argv[3]);; ++generation) {
    const bool saved = kind == L"cache" ? save_generations::save_cache(folder, generation)
                                        : save_generations::save_list(folder, generation);
    if (!saved) return 1;
  }
}
