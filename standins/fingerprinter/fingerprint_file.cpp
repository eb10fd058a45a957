/*
 * Fingerprints one audio file through a decoder plug-in chosen by select_decoder, in two passes. A
 * tags-only open fills the tags block. Then, unless the request is tags-only, a decode open
 * streams the PCM into an MD5 hasher and calls the caller's beat callback once per block. The path
 * and the format are packed as little-endian records. When opening or decoding fails, the
 * plug-in's lines in the message file are copied into the outcome's log, and the outcome then
 * carries no result.
 */
#include "fingerprint_file.h"

#include <windows.h>

#include "audio/decoder_message_file.h"
#include "audio/select_decoder.h"
#include "base/byte_order.h"
#include "base/path_rules.h"
#include "net/md5.h"

namespace {
std::string path_record(const std::wstring& path) {
  std::string out;
  // Each UTF-16 code unit is written as two little-endian bytes, so "ab" becomes 61 00 62 00, with
  // no terminator.
  for (wchar_t c : path) append_le<std::uint16_t>(out, static_cast<std::uint16_t>(c));
  return out;
}

std::string format_record(const DecoderOpenBlock& open, std::uint64_t frames) {
  std::string out;
  append_le<std::uint16_t>(out, open.channels);
  append_le<std::uint32_t>(out, open.sample_rate);
  append_le<std::uint16_t>(out, open.bits_per_sample);
  append_le<std::uint64_t>(out, frames);
  return out;
}

void add_plugin_lines(FingerprintOutcome& outcome, const DecoderMessageFile& messages) {
  for (const std::wstring& line : messages.lines()) outcome.log_lines.push_back(line);
}
}  // namespace

FingerprintOutcome fingerprint_file(const FingerprintInstruction& instruction, const std::function<void()>& beat) {
  FingerprintOutcome outcome;
  const std::wstring& path = instruction.audio_path;
  const DecoderMessageFile messages;
  const DecoderCreateBlock create = messages.create_block();
  clSvDecoder slot;
  if (!select_decoder(path, slot, &create)) {
    outcome.log_lines.push_back(L"Unsupported file format: " + extension(path));
    return outcome;
  }
  FingerprintResult result;
  result.record1 = path_record(path);

  DecoderOpenBlock tags{};
  tags.path = path.c_str();
  tags.mode = kOpenTags;
  // A failed tags open is not an error: the tags block stays empty and decoding still goes on.
  if (slot.Open(slot.instance, &tags) != 0) {
    result.blocks[1].assign(static_cast<const char*>(tags.tags), tags.tags_length);
    unsigned char close_block[kCloseBlockSize] = {};
    slot.Close(slot.instance, close_block);
  }
  if (instruction.request == kOnlyTagsRequest) {
    result.record2 = format_record(tags, 0);
    outcome.result = result;
    return outcome;
  }

  // A second selection gives the decode pass its own instance; if it fails, the outcome has
  // neither a result nor a log line.
  if (!select_decoder(path, slot, &create)) return outcome;
  DecoderOpenBlock open{};
  open.path = path.c_str();
  open.mode = kOpenDecode;
  if (slot.Open(slot.instance, &open) == 0) {
    add_plugin_lines(outcome, messages);
    outcome.log_lines.push_back(L"Cannot open the audio stream of '" + path + L"'");
    return outcome;
  }
  // A block_align of 0 is taken as 1 so the frame counts never divide by zero, e.g. 4000 bytes at
  // align 4 give 1000 frames.
  const std::uint32_t frame_bytes = open.block_align != 0 ? open.block_align : 1;
  Kx::hasherMD5 digest;
  std::uint64_t bytes = 0;
  for (;;) {
    beat();
    DecoderDecodeBlock block{};
    if (slot.DecodeBlock(slot.instance, &block) == 0) {
      add_plugin_lines(outcome, messages);
      outcome.log_lines.push_back(L"Decode error after " + std::to_wstring(bytes / frame_bytes) +
                                  L" sample frames in '" + path + L"'");
      return outcome;
    }
    // An empty block adds nothing to the hash, yet its end_of_stream flag still ends the loop.
    if (block.data != nullptr && block.length != 0) {
      digest.write(block.data, block.length);
      bytes += block.length;
    }
    if (block.end_of_stream) break;
  }
  const Kx::hasherMD5::digest sum = digest.finish();
  result.blocks[0].assign(reinterpret_cast<const char*>(sum.data()), sum.size());
  result.record2 = format_record(open, bytes / frame_bytes);
  outcome.result = result;
  return outcome;
}
