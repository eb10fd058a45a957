// Reading a whole file from disk before it is decoded, one worker at a time
// across the process, so that parallel workers do not make the disk seek
// between their files.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "verify/album_pass.h"

// Waits for the process-wide disk mutex without limit; then, unless
// `abort_requested`, reads the file (shared for reading and writing) to its
// end in pieces, discarding the data. The abort test is asked again between
// pieces, at most once per `abort_test_interval` (each ask may be a system
// call), so that a stopped worker leaves the disk to the others at once.
// A file that cannot be opened is skipped. Returns the bytes read.
std::uint64_t preread_file_exclusive(const std::wstring& path, const std::function<bool()>& abort_requested,
                                     std::chrono::milliseconds abort_test_interval = AlbumPass::kAbortTestInterval);
