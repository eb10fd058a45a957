// FingerPrintGenerator.exe, the stand-in out-of-process decoder. It honours
// the fingerprinter protocol (audio/fingerprinter_protocol.h): it waits for
// the new-file event, reads the instruction file, decodes the audio file
// through the decoder plug-ins while setting the heartbeat event, appends
// the decode errors to the log, writes the result file and sets the
// processed-file event; the quit event ends it.
//
// Tests make it misbehave through the environment variable
// TD_FINGERPRINTER_TEST:
//   stall          takes the request and then neither beats nor answers
//   beat-forever   beats every 50 ms from its start and never answers
//   short-result   answers with a result file of 548 bytes
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "audio/fingerprinter_protocol.h"
#include "base/byte_order.h"
#include "base/win_handles.h"
#include "base/xfile.h"
#include "fingerprint_file.h"

namespace {
constexpr wchar_t kTestSwitch[] = L"TD_FINGERPRINTER_TEST";
// The heartbeat is set at most this often while decoding.
constexpr ULONGLONG kBeatEveryMs = 100;
constexpr DWORD kForeverBeatMs = 50;

std::wstring test_mode() {
  wchar_t value[64] = {};
  const DWORD n = GetEnvironmentVariableW(kTestSwitch, value, 64);
  return n > 0 && n < 64 ? std::wstring(value, n) : std::wstring();
}

XHandle open_event(const std::wstring& name) {
  return XHandle(OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, name.c_str()));
}

bool read_instruction(const std::wstring& path, FingerprintInstruction& instruction) {
  XFile file(path);
  file.open(GENERIC_READ, OPEN_EXISTING, true);
  if (!file.is_open()) return false;
  std::wstring* fields[3] = {&instruction.audio_path, &instruction.result_path, &instruction.request};
  for (std::wstring* field : fields)
    if (!read_line(file, *field, true, false)) return false;
  return true;
}

void append_log(const std::wstring& path, const std::vector<std::wstring>& lines) {
  if (lines.empty()) return;
  std::string bytes;
  for (const std::wstring& line : lines) {
    for (wchar_t c : line + L"\r\n") append_le<std::uint16_t>(bytes, static_cast<std::uint16_t>(c));
  }
  XFile log(path);
  log.open(GENERIC_WRITE, OPEN_ALWAYS, true);
  if (log.is_open()) log.write(bytes.data(), bytes.size(), XFile::kAppend);
}

void write_result(const std::wstring& path, const std::string& bytes) {
  XFile result(path);
  result.open(GENERIC_WRITE, CREATE_ALWAYS, true);
  if (result.is_open()) result.write(bytes.data(), bytes.size(), XFile::kFromStart);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const FingerprinterNames names = parse_fingerprinter_arguments(argc - 1, argv + 1);
  LocalFree(argv);
  const XHandle new_file = open_event(names.new_file);
  const XHandle processed = open_event(names.processed_file);
  const XHandle heartbeat = open_event(names.we_are_processing);
  const XHandle quit = open_event(names.quit);
  if (!new_file || !processed || !heartbeat || !quit) return 2;
  const std::wstring mode = test_mode();
  if (mode == L"beat-forever") {
    while (WaitForSingleObject(quit.get(), kForeverBeatMs) == WAIT_TIMEOUT) SetEvent(heartbeat.get());
    return 0;
  }

  for (;;) {
    const HANDLE waits[2] = {quit.get(), new_file.get()};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return 0;
    ResetEvent(new_file.get());
    FingerprintInstruction instruction;
    if (!read_instruction(names.instruction_file, instruction)) {
      append_log(names.decode_error_log, {L"Cannot read the instruction file"});
      SetEvent(processed.get());
      continue;
    }
    if (mode == L"stall") continue;
    ULONGLONG last_beat = 0;
    const FingerprintOutcome outcome = fingerprint_file(instruction, [&] {
      const ULONGLONG now = GetTickCount64();
      if (now - last_beat < kBeatEveryMs) return;
      last_beat = now;
      SetEvent(heartbeat.get());
    });
    append_log(names.decode_error_log, outcome.log_lines);
    if (outcome.result) {
      std::string bytes = fingerprint_result_bytes(*outcome.result);
      if (mode == L"short-result") bytes.resize(kResultFixedSize - 1);
      write_result(instruction.result_path, bytes);
    }
    SetEvent(processed.get());
  }
}
