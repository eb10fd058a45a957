/*
 * Checks the fingerprinter protocol's pure parts without starting a process: argument quoting, the
 * command line and its parse, the instruction file, the result file layout, the unsupported-format
 * log lines and the timing verdicts. The result file is a 549-byte fixed part, with the magic at
 * offset 449 followed by three block lengths, and then the blocks themselves. FingerprintWatch is
 * fed times in milliseconds along with whether a beat was seen since the last look.
 */
#include "audio/fingerprinter_protocol.h"

#include <gtest/gtest.h>

TEST(FingerprinterArguments, QuotingRule) {
  // A value stays bare only with the characters of the first case; a space or colon quotes it. An
  // option keeps its leading "-name=" parts outside the quotes, and quote characters inside are
  // dropped.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"plain-Name_1.2/3+4,5=6", L"plain-Name_1.2/3+4,5=6"},
      {L"C:\\Music\\a b.flac", L"\"C:\\Music\\a b.flac\""},
      {L"C:\\x.flac", L"\"C:\\x.flac\""},  // a colon is enough
      {L"-x=a b", L"-x=\"a b\""},
      {L"--Log=C:\\t\\e.log", L"--Log=\"C:\\t\\e.log\""},
      {L"-x=-y=a b", L"-x=-y=\"a b\""},
      {L"x=a b", L"\"x=a b\""},  // not an option: quoted whole
      {L"say \"hi\"", L"\"say hi\""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(quote_argument(in), out) << in;
}

TEST(FingerprinterArguments, CommandLineAndItsParse) {
  FingerprinterNames names{L"evt-1", L"evt-2", L"evt-3", L"evt-4", L"C:\\T\\_AS-X-1", L"C:\\T\\eRR-X-2"};
  // The two spaces after the program path are part of the expected text.
  EXPECT_EQ(fingerprinter_command_line(L"C:\\P\\FingerPrintGenerator.exe", names),
            L"\"C:\\P\\FingerPrintGenerator.exe\"  --EventNewFile=\"evt-1\" --EventProcessedFile=\"evt-2\""
            L" --EventWeAreProcessing=\"evt-3\" --EventQuit=\"evt-4\" --TmpInstructionsFile=\"C:\\T\\_AS-X-1\""
            L" --DecodeErrorLogFile=\"C:\\T\\eRR-X-2\"");
  // As the program receives them, quotes removed by the runtime.
  const wchar_t* argv[] = {L"--EventNewFile=evt-1",        L"--EventProcessedFile=evt-2",
                           L"--eventweareprocessing=evt-3", L"--EventQuit=evt-4",
                           L"--TmpInstructionsFile=C:\\T\\_AS-X-1", L"--DecodeErrorLogFile=C:\\T\\eRR-X-2",
                           L"--Unknown=x"};
  // Option names match without regard to case, and unknown options are ignored.
  const FingerprinterNames parsed = parse_fingerprinter_arguments(7, argv);
  EXPECT_EQ(parsed.new_file, L"evt-1");
  EXPECT_EQ(parsed.we_are_processing, L"evt-3");
  EXPECT_EQ(parsed.quit, L"evt-4");
  EXPECT_EQ(parsed.decode_error_log, L"C:\\T\\eRR-X-2");
}

TEST(FingerprinterInstruction, RequestWordAndFileBytes) {
  EXPECT_EQ(fingerprint_request_word(L"C:\\a.flac", false), L"WantTags");
  EXPECT_EQ(fingerprint_request_word(L"C:\\a.flac", true), L"OnlyTags");
  // A WMA file always asks for WantTags, whatever the tags-only flag and the case of its
  // extension.
  for (const wchar_t* path : {L"C:\\a.WMA", L"C:\\a.wma", L"C:\\a.Wma"})
    EXPECT_EQ(fingerprint_request_word(path, true), L"WantTags") << path;
  // UTF-16LE lines, each ended by CR LF: 6 + 3 + 10 characters, so 38 bytes.
  EXPECT_EQ(instruction_file_bytes({L"C:\\a", L"R", L"OnlyTags"}),
            std::string("C\0:\0\\\0a\0\r\0\n\0R\0\r\0\n\0O\0n\0l\0y\0T\0a\0g\0s\0\r\0\n\0", 38));
}

TEST(FingerprintResultFile, ValidityAtTheEdges) {
  std::string fixed(kResultFixedSize, '\0');
  fixed[449] = '9';
  fixed[450] = 'w';
  fixed[451] = '6';
  fixed[452] = '7';
  EXPECT_TRUE(parse_fingerprint_result(fixed));                       // 549 bytes, empty blocks
  EXPECT_FALSE(parse_fingerprint_result(fixed.substr(0, 548)));        // 548 bytes
  std::string wrong_magic = fixed;
  // One wrong character of the magic is enough to refuse the file.
  wrong_magic[452] = '8';
  EXPECT_FALSE(parse_fingerprint_result(wrong_magic));

  FingerprintResult result;
  result.record1 = "first";
  result.record2 = "second";
  result.header_extra[15] = 0x7F;
  result.blocks = {"digest", "", "tags!"};
  const std::string bytes = fingerprint_result_bytes(result);
  // The block lengths are 6, 0 and 5, so 11 bytes follow the fixed part.
  ASSERT_EQ(bytes.size(), kResultFixedSize + 11);
  // The magic is followed by the three lengths as little-endian 32-bit words: 6, 0, 5.
  EXPECT_EQ(bytes.substr(449, 16), std::string("9w67\x06\0\0\0\0\0\0\0\x05\0\0\0", 16));
  const auto parsed = parse_fingerprint_result(bytes);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->blocks, result.blocks);
  EXPECT_EQ(parsed->header_extra, result.header_extra);
  // record1 comes back zero-padded to its fixed width.
  EXPECT_EQ(parsed->record1.substr(0, 6), std::string("first\0", 6));
  EXPECT_FALSE(parse_fingerprint_result(bytes.substr(0, bytes.size() - 1)));  // last block cut
}

TEST(FingerprinterLog, UnsupportedFormatLines) {
  EXPECT_TRUE(log_says_unsupported_format({L"x", L"Unsupported file format: .xyz"}));
  EXPECT_TRUE(log_says_unsupported_format({L"Unsupported file format."}));
  EXPECT_TRUE(log_says_unsupported_format({L"Error Cannot Create Wave Decoder (Unknown ACM ID: 85)"}));
  EXPECT_TRUE(log_says_unsupported_format({L"Unable to decode m4a file (no supported audio track found)."}));
  // A line must match exactly: a trailing space or a lower-case first letter does not count.
  EXPECT_FALSE(log_says_unsupported_format({L"Unable to decode m4a file (no supported audio track found). "}));
  EXPECT_FALSE(log_says_unsupported_format({L"unsupported file format: .xyz", L""}));
}

TEST(FingerprintWatch, WatchdogCountsFromTheLastBeatAndTheTotalLimitFromTheRequest) {
  constexpr std::uint64_t s = 1000, min = 60 * s;
  {
    FingerprintWatch watch(5 * s);
    // The watchdog limit is 120 s and inclusive: one millisecond more trips it.
    EXPECT_EQ(watch.check(5 * s + 120 * s, false), FingerprintWatch::Verdict::kWaiting);  // exactly 120 s
    EXPECT_EQ(watch.check(5 * s + 120 * s + 1, false), FingerprintWatch::Verdict::kWatchdog);
  }
  {
    FingerprintWatch watch(0);
    EXPECT_EQ(watch.check(100 * s, true), FingerprintWatch::Verdict::kWaiting);
    EXPECT_EQ(watch.check(200 * s, false), FingerprintWatch::Verdict::kWaiting);  // 200 s after the request
    EXPECT_EQ(watch.check(220 * s, false), FingerprintWatch::Verdict::kWaiting);
    // The beat at 100 s moves the watchdog start, so the limit is 100 s + 120 s.
    EXPECT_EQ(watch.check(220 * s + 1, false), FingerprintWatch::Verdict::kWatchdog);
  }
  {
    // A beat every minute keeps it alive for 100 minutes, not longer.
    FingerprintWatch watch(0);
    for (std::uint64_t t = min; t <= 100 * min; t += min) ASSERT_EQ(watch.check(t, true), FingerprintWatch::Verdict::kWaiting) << t;
    // The total limit counts from the request and beats do not extend it.
    EXPECT_EQ(watch.check(100 * min + 1, true), FingerprintWatch::Verdict::kTooLong);
  }
  {
    // The tick counter wrapping between two looks changes nothing.
    const std::uint64_t near_end = ~std::uint64_t{0} - 10 * s;
    FingerprintWatch watch(near_end);
    // The counter wraps past 2^64 here; the differences are unsigned, so 100 s after the request
    // is still seen as 100 s.
    EXPECT_EQ(watch.check(near_end + 100 * s, false), FingerprintWatch::Verdict::kWaiting);
    EXPECT_EQ(watch.check(near_end + 121 * s, false), FingerprintWatch::Verdict::kWatchdog);
  }
}
