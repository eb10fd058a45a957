/*
 * Parses a minidump held in memory into a MinidumpFile. It checks the header signature and copies
 * each used stream named by the directory into a map keyed by stream type. It then takes the
 * crashing thread and exception code from the exception stream, the thread ids from the thread
 * list and the module names from the module list. valid is set only when the header matches and
 * every directory entry and its stream fit inside the buffer; a short thread or module list still
 * counts as valid.
 */
#include "minidump_file.h"

#include <windows.h>
#include <dbghelp.h>

#include <cstring>

namespace {
constexpr ULONG32 kSignature = 0x504d444d;  // "MDMP" in file order

template <class T>
bool read_at(const std::string& bytes, std::uint64_t offset, T& out) {
  // The check subtracts offset from size so that offset plus sizeof(T) can never overflow. For
  // example, a 10-byte buffer with offset 8 and a 4-byte T fails because 2 < 4.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

std::wstring read_string(const std::string& bytes, RVA rva) {
  ULONG32 length = 0;  // in bytes, without the terminator
  // Adding 4ull does the sum in 64 bits, so a huge length cannot wrap. For example, rva 100 and
  // length 6 in a 108-byte buffer gives 110 > 108, and the name comes back empty.
  if (!read_at(bytes, rva, length) || rva + 4ull + length > bytes.size()) return {};
  // An odd byte count drops its last byte: length 7 gives 3 UTF-16 characters.
  std::wstring text(length / 2, L'\0');
  std::memcpy(text.data(), bytes.data() + rva + 4, length / 2 * 2);
  return text;
}
}  // namespace

MinidumpFile read_minidump(const std::string& bytes) {
  MinidumpFile dump;
  MINIDUMP_HEADER header{};
  if (!read_at(bytes, 0, header) || header.Signature != kSignature) return dump;
  for (ULONG32 i = 0; i < header.NumberOfStreams; ++i) {
    MINIDUMP_DIRECTORY entry{};
    if (!read_at(bytes, header.StreamDirectoryRva + std::uint64_t{i} * sizeof entry, entry)) return dump;
    if (entry.StreamType == UnusedStream) continue;
    // Written in the same overflow-free form as read_at; a stream that runs past the end ends
    // parsing with valid still false.
    if (entry.Location.Rva > bytes.size() || bytes.size() - entry.Location.Rva < entry.Location.DataSize) return dump;
    // A later directory entry of the same type replaces an earlier one.
    dump.streams[entry.StreamType] = bytes.substr(entry.Location.Rva, entry.Location.DataSize);
  }
  if (const auto it = dump.streams.find(ExceptionStream); it != dump.streams.end()) {
    MINIDUMP_EXCEPTION_STREAM exception{};
    if (read_at(it->second, 0, exception)) {
      dump.crash_thread = exception.ThreadId;
      dump.crash_code = exception.ExceptionRecord.ExceptionCode;
    }
  }
  if (const auto it = dump.streams.find(ThreadListStream); it != dump.streams.end()) {
    ULONG32 count = 0;
    // If the count cannot be read it stays 0, and no threads are added.
    read_at(it->second, 0, count);
    for (ULONG32 i = 0; i < count; ++i) {
      MINIDUMP_THREAD thread{};
      if (!read_at(it->second, 4 + std::uint64_t{i} * sizeof thread, thread)) break;
      dump.threads.push_back(thread.ThreadId);
    }
  }
  if (const auto it = dump.streams.find(ModuleListStream); it != dump.streams.end()) {
    ULONG32 count = 0;
    read_at(it->second, 0, count);
    for (ULONG32 i = 0; i < count; ++i) {
      MINIDUMP_MODULE module{};
      if (!read_at(it->second, 4 + std::uint64_t{i} * sizeof module, module)) break;
      // Names are read from the whole file, not the stream, because ModuleNameRva counts from the
      // start of the file.
      dump.modules.push_back(read_string(bytes, module.ModuleNameRva));
    }
  }
  dump.valid = true;
  return dump;
}
