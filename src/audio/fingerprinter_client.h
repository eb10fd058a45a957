// clFingerprinterClient: hands single audio files to the out-of-process
// fingerprinter ("FingerPrintGenerator.exe" in the program folder), so that
// a decoder that hangs or crashes on a damaged file cannot take this
// process with it, and collects its decode-error log. Protocol in
// audio/fingerprinter_protocol.h. One client serves one thread.
//
// The album actions use it to explain a corrupted file:
//   clFingerprinterClient client;
//   std::wstring error;
//   client.process_file(path, error);
//   lines = client.read_decode_errors();   // or `error` when empty
//   client.shutdown();
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/fingerprinter_protocol.h"
#include "base/win_handles.h"

class clFingerprinterClient {
 public:
  // process_file results.
  static constexpr int kSuccess = 1;
  static constexpr int kFailure = 255;
  static constexpr int kCannotStart = -1;
  // Longest single wait for the fingerprinter's answer.
  static constexpr DWORD kPollMs = 250;
  // How long a fingerprinter that was told to end is given to go.
  static constexpr DWORD kExitWaitMs = 2000;
  // Largest result file read; a larger one is malformed.
  static constexpr std::uint64_t kMaxResultSize = 256u << 20;

  struct Options {
    // The millisecond clock of the watchdog and the total limit (a test
    // seam; the tick counter by default).
    std::function<std::uint64_t()> now_ms;
  };

  clFingerprinterClient() : clFingerprinterClient(Options{}) {}
  explicit clFingerprinterClient(Options options);
  ~clFingerprinterClient() { shutdown(); }
  clFingerprinterClient(const clFingerprinterClient&) = delete;
  clFingerprinterClient& operator=(const clFingerprinterClient&) = delete;

  // Starts the fingerprinter unless it runs: fresh temporary files and
  // event names each time. False when it could not be started.
  bool start();
  // kSuccess (error text empty), kFailure (error text set) or kCannotStart.
  int process_file(const std::wstring& path, std::wstring& error_text);
  // The decode-error log's lines; empty when it cannot be read.
  std::vector<std::wstring> read_decode_errors() const;
  bool is_unsupported_format() const { return log_says_unsupported_format(read_decode_errors()); }
  // Asks the fingerprinter to quit and removes the temporary files.
  void shutdown();

  // Ask for the tags only (never for ".wma" files). Off by default.
  bool tags_only = false;

  // The last valid result.
  const FingerprintResult& result() const { return result_; }
  bool running() const { return process_.valid(); }
  HANDLE process() const { return process_.get(); }
  const FingerprinterNames& names() const { return names_; }

 private:
  // Kills the fingerprinter; the next request starts a new one.
  void kill();
  void remove_temporary_files();
  int read_result(const std::wstring& path, const std::wstring& result_path, std::wstring& error_text);

  Options options_;
  XHandle process_;
  XHandle new_file_, processed_file_, we_are_processing_, quit_;
  FingerprinterNames names_;
  FingerprintResult result_;
};
