#include "verify/disk_preread.h"

#include <mutex>
#include <vector>

#include "base/xfile.h"

namespace {
constexpr std::size_t kPrereadPiece = 65536;

// One worker at a time, across this process only (no other process could
// open it by name). An in-process lock costs no system call when nobody
// holds it, where a kernel mutex costs two per file (a round trip to wine's
// server each); constant-initialised, so it exists before any worker runs.
std::mutex g_disk_mutex;
}  // namespace

void preread_file_exclusive(const std::wstring& path, const XEvent& abort) {
  const std::lock_guard<std::mutex> lock(g_disk_mutex);
  if (abort.is_set()) return;
  XFile file(path);
  file.open(GENERIC_READ, OPEN_EXISTING, true);
  if (!file.is_open()) return;
  std::vector<char> piece(kPrereadPiece);
  // Only the reading matters: it brings the file into the system's cache.
  while (file.read(piece.data(), piece.size()) == piece.size()) {
  }
}
