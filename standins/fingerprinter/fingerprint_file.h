// The work of one request: decode the file through the decoder plug-ins,
// beating the heartbeat while decoding, and make the result. What the
// result holds is ours: the first record the file's path (UTF-16LE), the
// second its format (uint16 channels, uint32 rate, uint16 bits, uint64
// sample frames), block 1 the MD5 digest of the decoded PCM (empty for
// "OnlyTags"), block 2 the file's tags as an item block, block 3 empty.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/fingerprinter_protocol.h"

struct FingerprintOutcome {
  std::optional<FingerprintResult> result;  // none when the file could not be decoded
  std::vector<std::wstring> log_lines;      // the decode errors met
};

FingerprintOutcome fingerprint_file(const FingerprintInstruction& instruction, const std::function<void()>& beat);
