// How this system and "FingerPrintGenerator.exe", the out-of-process
// decoder, talk: the command line, the instruction file, the result file,
// the decode-error log and the clock rules of the wait. Pure; both sides
// (the client and our stand-in fingerprinter) use it.
//
// Command line:
//   "<program>"  --EventNewFile="<e1>" --EventProcessedFile="<e2>"
//   --EventWeAreProcessing="<e3>" --EventQuit="<e4>"
//   --TmpInstructionsFile=<path> --DecodeErrorLogFile=<path>
// (two spaces after the program; the paths quoted by quote_argument).
// Events, all manual-reset: new file (set by the client when an instruction
// file is ready), processed file (set by the fingerprinter when done),
// we-are-processing (the fingerprinter's heartbeat), quit.
//
// Instruction file, UTF-16LE without BOM, each line ending CR LF: the audio
// file's path, the result file's path, "OnlyTags" or "WantTags".
//
// Result file:
//   0    449  first record
//   449  32   magic 0x37367739 ("9w67"), length 1, length 2, length 3
//             (uint32 each), 16 further bytes
//   481  68   second record
//   549  the three blocks of those lengths, one after the other
// The decode-error log: UTF-16LE lines, one message each.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr wchar_t kFingerprinterProgram[] = L"FingerPrintGenerator.exe";
inline constexpr wchar_t kFingerprinterEventPrefix[] = L"evt-";
inline constexpr wchar_t kOnlyTagsRequest[] = L"OnlyTags";
inline constexpr wchar_t kWantTagsRequest[] = L"WantTags";

// Temporary-file prefixes: instruction file, decode-error log, result file.
inline constexpr wchar_t kInstructionFilePrefix[] = L"_AS";
inline constexpr wchar_t kDecodeErrorLogPrefix[] = L"eRR";
inline constexpr wchar_t kResultFilePrefix[] = L"_ID";

// An argument of only ASCII letters, digits and + , - . / = _ stays as it
// is; "-name=value" keeps "-name=" and quotes the value by this rule; any
// other argument loses its double quotes and is enclosed in them.
std::wstring quote_argument(std::wstring_view argument);

// "evt-" and the GUID's 32 digits.
std::wstring fingerprinter_event_name(const unsigned char guid[16]);

struct FingerprinterNames {
  std::wstring new_file;
  std::wstring processed_file;
  std::wstring we_are_processing;
  std::wstring quit;
  std::wstring instruction_file;
  std::wstring decode_error_log;
};
std::wstring fingerprinter_command_line(const std::wstring& program_path, const FingerprinterNames& names);

// What the fingerprinter takes from its command line (arguments after the
// program, quotes already removed); a missing option reads as empty.
FingerprinterNames parse_fingerprinter_arguments(int argc, const wchar_t* const* argv);

// "OnlyTags" only when asked for tags only and the extension is not ".wma"
// (any letter case); "WantTags" otherwise.
std::wstring fingerprint_request_word(const std::wstring& audio_path, bool tags_only);

struct FingerprintInstruction {
  std::wstring audio_path;
  std::wstring result_path;
  std::wstring request;
};
// The file's bytes.
std::string instruction_file_bytes(const FingerprintInstruction& instruction);

inline constexpr std::size_t kResultRecord1Size = 449;
inline constexpr std::size_t kResultHeaderSize = 32;
inline constexpr std::size_t kResultRecord2Size = 68;
inline constexpr std::size_t kResultFixedSize = kResultRecord1Size + kResultHeaderSize + kResultRecord2Size;
inline constexpr std::uint32_t kResultMagic = 0x37367739;

struct FingerprintResult {
  std::string record1;                // kResultRecord1Size bytes
  std::array<std::uint8_t, 16> header_extra{};
  std::string record2;                // kResultRecord2Size bytes
  std::array<std::string, 3> blocks;
};
// Valid: longer than 548 bytes, the three fixed parts whole, the magic
// right and every block whole.
std::optional<FingerprintResult> parse_fingerprint_result(std::string_view bytes);
// The bytes of a result (records shorter than their size are padded with
// zeros, longer ones cut).
std::string fingerprint_result_bytes(const FingerprintResult& result);

// Whether the log says the file's format is not supported.
bool log_says_unsupported_format(const std::vector<std::wstring>& log_lines);

// Texts of the outcomes.
inline constexpr wchar_t kCannotStartFingerprinterText[] = L"Unable to run Out of Process FingerPrinter";
inline constexpr wchar_t kCannotInstructFingerprinterText[] = L"Unable to write to Out of Process FingerPrinter";
inline constexpr wchar_t kUnsupportedFileFormatText[] = L"Unsupported File Format";
std::wstring maybe_corrupted_text(const std::wstring& path);
std::wstring too_long_text(const std::wstring& path);
std::wstring watchdog_text(const std::wstring& path);
std::wstring unreadable_result_text(const std::wstring& path);

// The limits of one request, measured on the client's millisecond clock
// (unsigned differences, so a wrapping clock does no harm).
class FingerprintWatch {
 public:
  static constexpr std::uint64_t kWatchdogMs = 120000;      // since the last heartbeat
  static constexpr std::uint64_t kTotalLimitMs = 6000000;   // since the request
  enum class Verdict { kWaiting, kTooLong, kWatchdog };

  explicit FingerprintWatch(std::uint64_t now) : start_(now), last_beat_(now) {}
  // One look, `beat` when the heartbeat was seen set since the last look.
  Verdict check(std::uint64_t now, bool beat);

 private:
  std::uint64_t start_;
  std::uint64_t last_beat_;
};
