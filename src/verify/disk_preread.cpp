#include "verify/disk_preread.h"

#include <mutex>
#include <vector>

#include "base/throttled_check.h"
#include "base/xfile.h"

namespace {
constexpr std::size_t kPrereadPiece = 65536;

// One worker at a time, across this process only (no other process could
// open it by name). An in-process lock costs no system call when nobody
// holds it, where a kernel mutex costs two per file (a round trip to wine's
// server each); constant-initialised, so it exists before any worker runs.
std::mutex g_disk_mutex;
}  // namespace

std::uint64_t preread_file_exclusive(const std::wstring& path, const std::function<bool()>& abort_requested,
                                     std::chrono::milliseconds abort_test_interval) {
  const std::lock_guard<std::mutex> lock(g_disk_mutex);
  ThrottledCheck abort(abort_requested, abort_test_interval);
  if (abort.now()) return 0;
  XFile file(path);
  file.open(GENERIC_READ, OPEN_EXISTING, true);
  if (!file.is_open()) return 0;
  std::vector<char> piece(kPrereadPiece);
  std::uint64_t total = 0;
  // Only the reading matters: it brings the file into the system's cache.
  for (;;) {
    const std::uint64_t got = file.read(piece.data(), piece.size());
    total += got;
    if (got != piece.size() || abort.due()) return total;
  }
}
