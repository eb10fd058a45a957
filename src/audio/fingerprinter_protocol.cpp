/*
 * Builds and reads each piece of the exchange with the out-of-process fingerprinter: the command
 * line, the UTF-16LE instruction file, the binary result file and the outcome texts.
 * fingerprinter_command_line writes the options that parse_fingerprinter_arguments reads back
 * through the kOptions table. parse_fingerprint_result and fingerprint_result_bytes share one
 * layout: a 449-byte record, a 32-byte header holding the magic and three lengths, a 68-byte
 * record, then the blocks. FingerprintWatch::check turns clock readings and heartbeat sightings
 * into a verdict for the waiting client.
 */
#include "audio/fingerprinter_protocol.h"

#include <algorithm>

#include "base/byte_order.h"
#include "base/guid_text.h"
#include "base/path_rules.h"
#include "base/text_convert.h"

namespace {
bool plain_character(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'+' ||
         c == L',' || c == L'-' || c == L'.' || c == L'/' || c == L'=' || c == L'_';
}

// Each wchar_t becomes two bytes, low byte first, and no BOM is written; the line end is the units
// 0x0D and 0x0A, giving the bytes 0D 00 0A 00.
void append_utf16_line(std::string& out, const std::wstring& line) {
  for (wchar_t c : line) append_le<std::uint16_t>(out, static_cast<std::uint16_t>(c));
  append_le<std::uint16_t>(out, 0x0D);
  append_le<std::uint16_t>(out, 0x0A);
}

// Cuts or zero-pads to exactly `size` bytes; for example, 3 bytes with size 5 give those bytes
// followed by 2 zeros.
std::string fixed_size(const std::string& bytes, std::size_t size) {
  std::string out = bytes.substr(0, size);
  out.resize(size, '\0');
  return out;
}

std::wstring quoted_path_text(const wchar_t* before, const std::wstring& path) {
  return before + path + L"'";
}

struct OptionTarget {
  const wchar_t* name;
  // The member pointer lets one loop in parse_fingerprinter_arguments assign whichever field an
  // option names.
  std::wstring FingerprinterNames::*field;
};
constexpr OptionTarget kOptions[] = {
    {L"EventNewFile", &FingerprinterNames::new_file},
    {L"EventProcessedFile", &FingerprinterNames::processed_file},
    {L"EventWeAreProcessing", &FingerprinterNames::we_are_processing},
    {L"EventQuit", &FingerprinterNames::quit},
    {L"TmpInstructionsFile", &FingerprinterNames::instruction_file},
    {L"DecodeErrorLogFile", &FingerprinterNames::decode_error_log},
};
}  // namespace

// An empty argument passes all_of and comes back empty and unquoted. Double quotes inside are
// dropped, not escaped, so a"b becomes "ab".
std::wstring quote_argument(std::wstring_view argument) {
  if (std::all_of(argument.begin(), argument.end(), plain_character)) return std::wstring(argument);
  const std::size_t equals = argument.find(L'=');
  // Example: -x=a b keeps -x= and quotes only the value, giving -x="a b".
  if (!argument.empty() && argument.front() == L'-' && equals != std::wstring_view::npos)
    return std::wstring(argument.substr(0, equals + 1)) + quote_argument(argument.substr(equals + 1));
  std::wstring quoted = L"\"";
  for (wchar_t c : argument)
    if (c != L'"') quoted.push_back(c);
  return quoted + L"\"";
}

std::wstring fingerprinter_event_name(const unsigned char guid[16]) {
  return kFingerprinterEventPrefix + guid_hex(guid);
}

std::wstring fingerprinter_command_line(const std::wstring& program_path, const FingerprinterNames& names) {
  // The trailing space here plus the leading space of each option gives the two spaces after the
  // program. Event names are quoted as they are, while the paths go through quote_argument and
  // stay bare when plain.
  std::wstring line = L"\"" + program_path + L"\" ";
  line += L" --EventNewFile=\"" + names.new_file + L"\"";
  line += L" --EventProcessedFile=\"" + names.processed_file + L"\"";
  line += L" --EventWeAreProcessing=\"" + names.we_are_processing + L"\"";
  line += L" --EventQuit=\"" + names.quit + L"\"";
  line += L" --TmpInstructionsFile=" + quote_argument(names.instruction_file);
  line += L" --DecodeErrorLogFile=" + quote_argument(names.decode_error_log);
  return line;
}

FingerprinterNames parse_fingerprinter_arguments(int argc, const wchar_t* const* argv) {
  FingerprinterNames names;
  for (int i = 0; i < argc; ++i) {
    std::wstring_view arg = argv[i];
    while (!arg.empty() && arg.front() == L'-') arg.remove_prefix(1);
    const std::size_t equals = arg.find(L'=');
    // Arguments without '=' are skipped. Only the first '=' splits, so a value may itself contain
    // '='. A repeated option overwrites the earlier value.
    if (equals == std::wstring_view::npos) continue;
    for (const OptionTarget& option : kOptions)
      if (equals_ascii_nocase(arg.substr(0, equals), option.name))
        names.*option.field = std::wstring(arg.substr(equals + 1));
  }
  return names;
}

std::wstring fingerprint_request_word(const std::wstring& audio_path, bool tags_only) {
  // The .wma check ignores letter case; for any .wma file the full request is sent even when only
  // tags are asked for.
  return tags_only && !equals_ascii_nocase(extension(audio_path), L".wma") ? kOnlyTagsRequest : kWantTagsRequest;
}

std::string instruction_file_bytes(const FingerprintInstruction& instruction) {
  std::string out;
  append_utf16_line(out, instruction.audio_path);
  append_utf16_line(out, instruction.result_path);
  append_utf16_line(out, instruction.request);
  return out;
}

std::optional<FingerprintResult> parse_fingerprint_result(std::string_view bytes) {
  // Anything under 549 bytes is refused before the header is touched.
  if (bytes.size() < kResultFixedSize) return std::nullopt;
  // The header starts at byte 449: the magic is at offset +0, the three lengths at +4, +8 and +12,
  // and the extra bytes at +16 to +32.
  const auto* header = reinterpret_cast<const std::uint8_t*>(bytes.data() + kResultRecord1Size);
  if (read_le<std::uint32_t>(header) != kResultMagic) return std::nullopt;
  FingerprintResult result;
  result.record1 = std::string(bytes.substr(0, kResultRecord1Size));
  std::copy(header + 16, header + 32, result.header_extra.begin());
  result.record2 = std::string(bytes.substr(kResultRecord1Size + kResultHeaderSize, kResultRecord2Size));
  std::size_t pos = kResultFixedSize;
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t length = read_le<std::uint32_t>(header + 4 + 4 * i);
    // pos never exceeds size, so the subtraction cannot wrap. Example: lengths 10, 0 and 5 need at
    // least 564 bytes. Bytes after the last block are ignored.
    if (bytes.size() - pos < length) return std::nullopt;
    result.blocks[i] = std::string(bytes.substr(pos, length));
    pos += length;
  }
  return result;
}

// Writes the fields in the order parse_fingerprint_result reads them, so parsing the output gives
// back a result whose records already had their exact sizes.
std::string fingerprint_result_bytes(const FingerprintResult& result) {
  std::string out = fixed_size(result.record1, kResultRecord1Size);
  append_le<std::uint32_t>(out, kResultMagic);
  for (const std::string& block : result.blocks) append_le<std::uint32_t>(out, static_cast<std::uint32_t>(block.size()));
  out.append(reinterpret_cast<const char*>(result.header_extra.data()), result.header_extra.size());
  out += fixed_size(result.record2, kResultRecord2Size);
  for (const std::string& block : result.blocks) out += block;
  return out;
}

bool log_says_unsupported_format(const std::vector<std::wstring>& log_lines) {
  constexpr std::wstring_view kPrefixes[] = {L"Error Cannot Create Wave Decoder (Unknown ACM ID:",
                                             L"Unsupported file format.", L"Unsupported file format:"};
  return std::any_of(log_lines.begin(), log_lines.end(), [&](const std::wstring& line) {
    if (line == L"Unable to decode m4a file (no supported audio track found).") return true;
    // compare on a line shorter than the prefix compares the whole line, which then cannot be
    // equal, so short lines simply do not match.
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                       [&](std::wstring_view p) { return line.compare(0, p.size(), p) == 0; });
  });
}

std::wstring maybe_corrupted_text(const std::wstring& path) {
  // Each text ends with the closing quote that quoted_path_text appends after the path.
  return quoted_path_text(L"Error Unable to Process Audio File, is Corrupted? '", path);
}
std::wstring too_long_text(const std::wstring& path) {
  return quoted_path_text(L"File took too long to process, file '", path);
}
std::wstring watchdog_text(const std::wstring& path) {
  return quoted_path_text(L"Processing WatchDog Timeout, file '", path);
}
std::wstring unreadable_result_text(const std::wstring& path) {
  return quoted_path_text(L"Error reading fingerprint data from temp for file '", path);
}

FingerprintWatch::Verdict FingerprintWatch::check(std::uint64_t now, bool beat) {
  // The total limit is measured from start_ before the heartbeat is counted. A watchdog timeout
  // overrides kTooLong. Example: with start 0 and no beat, now 130000 gives kWatchdog, while a
  // beat at 130000 gives kWaiting.
  Verdict verdict = now - start_ > kTotalLimitMs ? Verdict::kTooLong : Verdict::kWaiting;
  if (beat) last_beat_ = now;
  if (now - last_beat_ > kWatchdogMs) verdict = Verdict::kWatchdog;
  return verdict;
}
