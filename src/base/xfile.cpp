/*
 * Implements XFile over a Win32 file handle, plus a whole-file loader, an appender and a line
 * reader built on it. read and write split counts into calls of at most 2 GiB because each call
 * takes a DWORD. owns_handle decides whether close releases the handle; open sets it. read_line
 * reads through a ReadAhead buffer whose destructor seeks back over unused bytes, so each call
 * starts where the last line ended.
 */
#include "base/xfile.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "base/file_ops.h"
#include "base/line_rules.h"
#include "base/path_rules.h"
#include "base/text_convert.h"

namespace {
// One ReadFile/WriteFile call moves at most this much.
constexpr std::uint64_t kMaxTransfer = 0x80000000ull;
// Chunk for filling a buffer from an open handle.
constexpr std::uint64_t kLoadChunk = 0x40000;
}  // namespace

XFile::XFile(XFile&& other) noexcept
    : path(std::move(other.path)),
      handle(std::exchange(other.handle, INVALID_HANDLE_VALUE)),
      owns_handle(std::exchange(other.owns_handle, false)),
      share_mode(other.share_mode) {}

XFile& XFile::operator=(XFile&& other) noexcept {
  if (this != &other) {
    close();
    path = std::move(other.path);
    handle = std::exchange(other.handle, INVALID_HANDLE_VALUE);
    owns_handle = std::exchange(other.owns_handle, false);
    share_mode = other.share_mode;
  }
  return *this;
}

void XFile::open(DWORD desired_access, DWORD creation_disposition, bool use_share_mode) {
  // An empty path leaves any handle already open untouched; otherwise the old handle is closed
  // first so it is not leaked.
  if (path.empty()) return;
  close();
  owns_handle = true;
  const std::wstring long_path = make_long_path(path, kLongPathLimitFile);
  // Without use_share_mode the share mode is 0, so while this handle is open no other open of the
  // file succeeds.
  handle = CreateFileW(long_path.c_str(), desired_access, use_share_mode ? share_mode : 0, nullptr,
                       creation_disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::uint64_t XFile::read(void* buffer, std::uint64_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::uint64_t total = 0;
  while (total < count) {
    const DWORD ask = static_cast<DWORD>(std::min(count - total, kMaxTransfer));
    DWORD got = 0;
    // A failed call still counts the bytes it reported, then stops; callers see only a short
    // count, never an error code.
    if (!ReadFile(handle, out + total, ask, &got, nullptr)) {
      total += got;
      break;
    }
    total += got;
    if (got < ask) break;  // end of file
  }
  return total;
}

bool XFile::write(const void* buffer, std::uint64_t count, int position_mode) {
  if (buffer == nullptr) return count == 0;
  // kAtCurrent, or any other value, writes at the current position without a seek.
  if (position_mode == kFromStart) {
    if (seek(0, FILE_BEGIN) < 0) return false;
  } else if (position_mode == kAppend) {
    if (seek(0, FILE_END) < 0) return false;
  }
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  std::uint64_t done = 0;
  while (done < count) {
    const DWORD ask = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
    DWORD put = 0;
    // A partial write is a failure; the bytes already written stay in the file.
    if (!WriteFile(handle, in + done, ask, &put, nullptr) || put != ask) return false;
    done += put;
  }
  return true;
}

std::uint64_t XFile::size() const {
  LARGE_INTEGER size{};
  // A failure reads as size 0, the same as an empty file.
  if (!GetFileSizeEx(handle, &size)) return 0;
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::int64_t XFile::seek(std::int64_t distance, DWORD method) {
  LARGE_INTEGER to{};
  to.QuadPart = distance;
  LARGE_INTEGER now{};
  if (!SetFilePointerEx(handle, to, &now, method)) return -1;
  return now.QuadPart;
}

void XFile::close() {
  if (handle != INVALID_HANDLE_VALUE && owns_handle) CloseHandle(handle);
  handle = INVALID_HANDLE_VALUE;
}

bool append_to_file(const std::wstring& path, const std::string& bytes) {
  XFile file(path);
  // OPEN_ALWAYS creates the file when missing, and the share mode lets other writers hold it open
  // at the same time.
  file.open(FILE_APPEND_DATA, OPEN_ALWAYS, true);
  return file.is_open() && file.write(bytes.data(), bytes.size(), XFile::kAppend);
}

bool load_whole_file(const std::wstring& path, std::string& buffer) {
  buffer.clear();
  XFile file(path);
  file.open(GENERIC_READ, OPEN_EXISTING, true);
  if (!file.is_open()) return !file_exists(path);
  const std::uint64_t size = file.size();
  // Sizes of 0xFFFFFFFF and up are refused before the resize, so the length fits even a 32-bit
  // size_t.
  if (size >= 0xFFFFFFFFull) return false;
  buffer.resize(static_cast<std::size_t>(size));
  std::uint64_t done = 0;
  while (done < size) {
    // Reads in 256 KiB pieces: a 600 KiB file takes 256, 256 and 88; any short piece ends the loop
    // and the mismatch below empties the buffer.
    const std::uint64_t ask = std::min(size - done, kLoadChunk);
    const std::uint64_t got = file.read(buffer.data() + done, ask);
    done += got;
    if (got != ask) break;
  }
  if (done != size) {
    buffer.clear();
    return false;
  }
  return true;
}

namespace {
// Reads ahead in blocks and gives back, when the line is done, what it did
// not use: the file pointer ends right after the line, as with reads of one
// unit each, at a system call per block instead of one per unit. Blocks
// start small (most lines are short) and double while a line goes on.
class ReadAhead {
 public:
  explicit ReadAhead(XFile& file) : file_(file) {}
  ~ReadAhead() {
    // So the next read_line on the same file starts right after this line's last unit.
    if (filled_ > pos_) file_.seek(-static_cast<std::int64_t>(filled_ - pos_), FILE_CURRENT);
  }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Refills until n bytes are waiting; when the file ends first it returns false, and the partial
  // unit left in the buffer is rewound by the destructor.
  bool take(std::uint8_t* out, std::size_t n) {
    while (filled_ - pos_ < n)
      if (!refill()) return false;
    std::memcpy(out, buffer_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  // Valid only right after a take of at least n bytes, which keeps pos_ from going below zero.
  void give_back(std::size_t n) { pos_ -= n; }

 private:
  static constexpr std::size_t kFirstBlock = 256;
  static constexpr std::size_t kLargestBlock = 65536;

  bool refill() {
    // The few bytes not yet taken (part of a unit) move to the front.
    const std::size_t kept = filled_ - pos_;
    std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
    buffer_.resize(kept + block_);
    const std::uint64_t got = file_.read(buffer_.data() + kept, block_);
    pos_ = 0;
    filled_ = kept + static_cast<std::size_t>(got);
    // Block sizes run 256, 512, 1024 and on up to 65536, then stay there.
    block_ = std::min(block_ * 2, kLargestBlock);
    return got != 0;
  }

  XFile& file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0;
  std::size_t filled_ = 0;
  std::size_t block_ = kFirstBlock;
};

struct FileUtf16Source {
  ReadAhead& input;
  bool next(std::uint16_t& unit) {
    std::uint8_t b[2];
    if (!input.take(b, 2)) return false;
    // Low byte first: the bytes 41 00 give the unit 0x0041.
    unit = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  void unread() { input.give_back(2); }
};
struct FileByteSource {
  ReadAhead& input;
  bool next(std::uint8_t& byte) { return input.take(&byte, 1); }
  void unread() { input.give_back(1); }
};
}  // namespace

bool read_line(XFile& file, std::wstring& line, bool utf16, bool utf8) {
  ReadAhead input(file);
  if (utf16) {
    FileUtf16Source source{input};
    std::u16string units;
    const bool got = read_utf16_units_line(source, units);
    line = units_to_wide(units);
    return got;
  }
  FileByteSource source{input};
  std::string bytes;
  const bool got = read_byte_units_line(source, bytes, utf8);
  line = utf8 ? utf8_to_wide(bytes) : ansi_to_wide(bytes);
  return got;
}

std::wstring ansi_to_wide(const std::string& text) {
  if (text.empty()) return {};
  // Measures first, then converts into a buffer of that size; a failed measure gives an empty
  // string.
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}
