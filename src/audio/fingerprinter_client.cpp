/*
 * Runs the fingerprinter as a child process and talks to it through four named manual-reset events
 * and files in the temporary folder. start() creates the instruction file, the decode-error log
 * and the events, then launches the process. process_file writes the instruction file, signals
 * new_file and then polls the heartbeat, the answer event and the process exit under a watchdog,
 * killing the child when the watchdog gives up. read_result keeps the last parsed answer, and
 * shutdown() signals quit, waits briefly and removes the files.
 */
#include "audio/fingerprinter_client.h"

#include <objbase.h>

#include "audio/program_folder.h"
#include "base/file_ops.h"
#include "base/temp_file.h"
#include "base/xfile.h"

namespace {
// A manual-reset event, clear, under a fresh "evt-<GUID>" name.
XHandle make_event(std::wstring& name) {
  // A failed GUID or event yields an empty handle, which start() treats as failure.
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) return {};
  name = fingerprinter_event_name(reinterpret_cast<const unsigned char*>(&guid));
  return XHandle(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
}

// A wait with zero timeout: it only tests the event and never blocks.
bool is_set(const XHandle& event) { return WaitForSingleObject(event.get(), 0) == WAIT_OBJECT_0; }

std::uint64_t tick_count() { return GetTickCount64(); }
}  // namespace

clFingerprinterClient::clFingerprinterClient(Options options) : options_(std::move(options)) {
  // Without a clock from the options, the system tick count is used.
  if (!options_.now_ms) options_.now_ms = tick_count;
}

void clFingerprinterClient::remove_temporary_files() {
  if (!names_.instruction_file.empty()) delete_file(names_.instruction_file);
  if (!names_.decode_error_log.empty()) delete_file(names_.decode_error_log);
  names_.instruction_file.clear();
  names_.decode_error_log.clear();
}

bool clFingerprinterClient::start() {
  // A running fingerprinter is kept, along with its files and events.
  if (process_) return true;
  // A fingerprinter killed earlier leaves its files: they go now.
  remove_temporary_files();
  const TempFileName instructions = make_temp_file(kInstructionFilePrefix);
  const TempFileName log = make_temp_file(kDecodeErrorLogPrefix);
  names_.instruction_file = instructions.path;
  names_.decode_error_log = log.path;
  // Both paths are stored before this check, so remove_temporary_files later deletes whichever one
  // was made.
  if (!instructions.ok() || !log.ok()) return false;
  new_file_ = make_event(names_.new_file);
  processed_file_ = make_event(names_.processed_file);
  we_are_processing_ = make_event(names_.we_are_processing);
  quit_ = make_event(names_.quit);
  if (!new_file_ || !processed_file_ || !we_are_processing_ || !quit_) return false;

  std::wstring command_line = fingerprinter_command_line(program_folder() + kFingerprinterProgram, names_);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Handles are not inherited, and the child runs without a window at below-normal priority.
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW | BELOW_NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &info))
    return false;
  // Only the process handle is kept; the thread handle is not needed.
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  return true;
}

void clFingerprinterClient::kill() {
  TerminateProcess(process_.get(), 0);
  // Termination is asynchronous; the files it held are removed later.
  WaitForSingleObject(process_.get(), kExitWaitMs);
  process_.reset();
  if (quit_) SetEvent(quit_.get());
}

int clFingerprinterClient::process_file(const std::wstring& path, std::wstring& error_text) {
  if (!start()) {
    error_text = kCannotStartFingerprinterText;
    return kCannotStart;
  }
  const TempFileName result_file = make_temp_file(kResultFilePrefix);
  {
    XFile instructions(names_.instruction_file);
    instructions.open(GENERIC_WRITE, CREATE_ALWAYS, true);
    const std::string bytes =
        instruction_file_bytes({path, result_file.path, fingerprint_request_word(path, tags_only)});
    // On any failure here, a result file that was made is deleted so it does not pile up.
    if (!result_file.ok() || !instructions.is_open() || !instructions.write(bytes.data(), bytes.size(), XFile::kFromStart)) {
      if (result_file.ok()) delete_file(result_file.path);
      error_text = kCannotInstructFingerprinterText;
      return kFailure;
    }
  }
  // The answer event is cleared before the request is signalled, so a leftover signal from an
  // earlier file is not taken as this file's answer.
  ResetEvent(processed_file_.get());
  SetEvent(new_file_.get());
  // This text is the answer unless read_result replaces it; it clears it on success and keeps it
  // when the result file is empty and the log names no unsupported format.
  error_text = maybe_corrupted_text(path);

  FingerprintWatch watch(options_.now_ms());
  int result = kFailure;
  for (;;) {
    // Each heartbeat is consumed by resetting the event, so a later poll sees only new beats.
    const bool beat = is_set(we_are_processing_);
    if (beat) ResetEvent(we_are_processing_.get());
    const FingerprintWatch::Verdict verdict = watch.check(options_.now_ms(), beat);
    if (verdict != FingerprintWatch::Verdict::kWaiting) {
      error_text = verdict == FingerprintWatch::Verdict::kWatchdog ? watchdog_text(path) : too_long_text(path);
      kill();
      break;
    }
    // A fingerprinter that ended without an answer is not waited for until
    // the watchdog fires: its log and result file say what happened.
    const HANDLE waits[2] = {processed_file_.get(), process_.get()};
    // Waits up to kPollMs. When both objects are signalled the lower index wins, so an answer
    // beats the process exit; a timeout goes back to the watchdog check.
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kPollMs);
    if (woke == WAIT_OBJECT_0) {
      result = read_result(path, result_file.path, error_text);
      break;
    }
    if (woke == WAIT_OBJECT_0 + 1) {
      // The dead process is dropped so the next request starts a new one.
      process_.reset();
      result = read_result(path, result_file.path, error_text);
      break;
    }
  }
  // Every path out of the loop ends here, so the result file never outlives the request.
  delete_file(result_file.path);
  return result;
}

int clFingerprinterClient::read_result(const std::wstring& path, const std::wstring& result_path,
                                       std::wstring& error_text) {
  XFile file(result_path);
  file.open(GENERIC_READ, OPEN_EXISTING, true);
  // A result file that is missing or cannot be opened counts as empty.
  const std::uint64_t size = file.is_open() ? file.size() : 0;
  if (size == 0) {
    if (is_unsupported_format()) error_text = kUnsupportedFileFormatText;
    return kFailure;
  }
  std::string bytes;
  // A file over kMaxResultSize is not read, and the empty text goes to the parser.
  if (size <= kMaxResultSize) {
    bytes.resize(static_cast<std::size_t>(size));
    // The string is shrunk to the bytes actually read.
    bytes.resize(static_cast<std::size_t>(file.read(bytes.data(), size)));
  }
  const auto parsed = parse_fingerprint_result(bytes);
  if (!parsed) {
    error_text = unreadable_result_text(path);
    return kFailure;
  }
  // result_ changes only on success, so it keeps the last valid answer.
  result_ = *parsed;
  error_text.clear();
  return kSuccess;
}

std::vector<std::wstring> clFingerprinterClient::read_decode_errors() const {
  std::vector<std::wstring> lines;
  XFile log(names_.decode_error_log);
  log.open(GENERIC_READ, OPEN_EXISTING, true);
  if (!log.is_open()) return lines;
  std::wstring line;
  while (read_line(log, line, true, false)) lines.push_back(line);
  return lines;
}

void clFingerprinterClient::shutdown() {
  if (quit_) SetEvent(quit_.get());
  // Its log is deleted below: give it a moment to let go of it.
  if (process_) WaitForSingleObject(process_.get(), kExitWaitMs);
  process_.reset();
  new_file_.reset();
  processed_file_.reset();
  we_are_processing_.reset();
  quit_.reset();
  remove_temporary_files();
}
