// Reads what the crash tests check in a minidump file: the header, the
// stream directory, the exception, the thread ids and the module names.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct MinidumpFile {
  bool valid = false;  // "MDMP" signature and every stream inside the file
  std::map<std::uint32_t, std::string> streams;  // stream type -> its bytes
  std::uint32_t crash_thread = 0;
  std::uint32_t crash_code = 0;
  std::vector<std::uint32_t> threads;
  std::vector<std::wstring> modules;
};

MinidumpFile read_minidump(const std::string& bytes);
