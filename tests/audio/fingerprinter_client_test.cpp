/*
 * Runs the out-of-process fingerprinter from the build's program folder against small WAV files
 * written on the fly, and checks its results, error texts and exit. Each test gets a fixture that
 * points the program folder at the build output and sends TMP into a private folder, so the
 * temporary files the client leaves can be counted. The TD_FINGERPRINTER_TEST switch, inherited by
 * the child through the environment, selects stalling, endlessly beating or short-result
 * behaviour. An injected clock lets the watchdog and total-limit tests pass minutes in a few
 * looks.
 */
#include "audio/fingerprinter_client.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "audio/program_folder.h"
#include "base/file_ops.h"
#include "base/byte_order.h"
#include "net/md5.h"
#include "support/paths.h"
#include "support/temp_folder.h"

namespace {
constexpr wchar_t kTestSwitch[] = L"TD_FINGERPRINTER_TEST";

// One environment variable set for the life of the object.
class Variable {
 public:
  // Only the name's pointer is kept, so the name must outlive the object; every use here passes a
  // literal.
  Variable(const wchar_t* name, const std::wstring& value) : name_(name) {
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~Variable() { SetEnvironmentVariableW(name_, nullptr); }

 private:
  const wchar_t* name_;
};

// A fixed seed keeps the samples the same on every run. Each frame has two 16-bit samples, so
// pcm(44100) is 176400 bytes, one second of stereo.
std::string pcm(std::size_t frames) {
  std::string out;
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < frames * 2; ++i) {
    x = x * 1103515245u + 12345u;
    append_le<std::uint16_t>(out, static_cast<std::uint16_t>(x >> 16));
  }
  return out;
}

// A 44.1 kHz stereo 16-bit WAV; `declared` bytes of data announced.
std::string wav(const std::string& data, std::size_t declared) {
  std::string out = "RIFF";
  append_le<std::uint32_t>(out, static_cast<std::uint32_t>(36 + declared));
  out += "WAVEfmt ";
  append_le<std::uint32_t>(out, 16);
  append_le<std::uint16_t>(out, 1);
  append_le<std::uint16_t>(out, 2);
  append_le<std::uint32_t>(out, 44100);
  append_le<std::uint32_t>(out, 44100 * 4);
  append_le<std::uint16_t>(out, 4);
  append_le<std::uint16_t>(out, 16);
  out += "data";
  append_le<std::uint32_t>(out, static_cast<std::uint32_t>(declared));
  return out + data;
}

// The test's own handle stays valid after the client lets go of the process, so it can still wait
// for the exit.
HANDLE duplicate(HANDLE h) {
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
  return copy;
}

std::wstring made_folder(const std::wstring& path) {
  create_directory_tree(path);
  return path;
}

class FingerprinterClient : public ::testing::Test {
 protected:
  FingerprinterClient() { set_program_folder_override(dist_folder()); }
  ~FingerprinterClient() override { set_program_folder_override(L""); }

  // root_ must be declared before scratch_, and scratch_ before temp_variable_: members are
  // initialised in declaration order, and each initialiser uses the one before it.
  TempFolder root_;
  TempFolder audio_;
  // The temporary files go here, so the test sees every one of them; its
  // name has a space, so the paths on the command line need their quotes.
  const std::wstring scratch_ = made_folder(root_.path() + L"temp files\\");
  Variable temp_variable_{L"TMP", scratch_};
};
}  // namespace

TEST_F(FingerprinterClient, DecodesThroughThePlugInsAndLeavesNothingBehind) {
  const std::string samples = pcm(44100);
  const std::wstring good = audio_.write(L"a track.wav", wav(samples, samples.size()));
  clFingerprinterClient client;
  // Starts non-empty, so the check below shows that success clears it.
  std::wstring error = L"junk";
  ASSERT_EQ(client.process_file(good, error), clFingerprinterClient::kSuccess) << std::string(error.begin(), error.end());
  EXPECT_EQ(error, L"");
  Kx::hasherMD5 md5;
  md5.write(samples.data(), samples.size());
  const auto digest = md5.finish();
  // The first block is the MD5 of the PCM data alone, without the 44-byte header.
  EXPECT_EQ(client.result().blocks[0], std::string(reinterpret_cast<const char*>(digest.data()), 16));
  // The expected values are the file's 2 channels and, at offset 8, its 44100 frames.
  EXPECT_EQ(read_le<std::uint16_t>(reinterpret_cast<const std::uint8_t*>(client.result().record2.data())), 2);
  EXPECT_EQ(read_le<std::uint64_t>(reinterpret_cast<const std::uint8_t*>(client.result().record2.data()) + 8), 44100u);
  EXPECT_TRUE(client.read_decode_errors().empty());
  // Running: the instruction file and the log; the result file is gone.
  EXPECT_EQ(count_folder_entries(scratch_), 2u);

  // Tags only: no decoding, so no digest.
  client.tags_only = true;
  ASSERT_EQ(client.process_file(good, error), clFingerprinterClient::kSuccess);
  EXPECT_TRUE(client.result().blocks[0].empty());

  const HANDLE process = duplicate(client.process());
  client.shutdown();
  EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);  // it quit when told
  CloseHandle(process);
  EXPECT_EQ(count_folder_entries(scratch_), 0u);
}

TEST_F(FingerprinterClient, CorruptedAndUnsupportedFiles) {
  const std::string samples = pcm(44100);
  // 50000 of the announced 176400 bytes are present, so decoding stops early and logs one error
  // line.
  const std::wstring cut = audio_.write(L"cut.wav", wav(samples.substr(0, 50000), samples.size()));
  const std::wstring unknown = audio_.write(L"notes.xyz", "not audio");
  clFingerprinterClient client;
  std::wstring error;
  EXPECT_EQ(client.process_file(cut, error), clFingerprinterClient::kFailure);
  EXPECT_EQ(error, L"Error Unable to Process Audio File, is Corrupted? '" + cut + L"'");
  auto lines = client.read_decode_errors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind(L"Decode error after ", 0), 0u);
  EXPECT_FALSE(client.is_unsupported_format());

  EXPECT_EQ(client.process_file(unknown, error), clFingerprinterClient::kFailure);
  EXPECT_EQ(error, L"Unsupported File Format");
  EXPECT_TRUE(client.is_unsupported_format());
}

TEST_F(FingerprinterClient, MalformedResultAndMissingProgram) {
  const std::string samples = pcm(1000);
  const std::wstring good = audio_.write(L"short.wav", wav(samples, samples.size()));
  std::wstring error;
  {
    // Ends at the close of this block, so the missing-program part below runs without it.
    Variable mode(kTestSwitch, L"short-result");
    clFingerprinterClient client;
    EXPECT_EQ(client.process_file(good, error), clFingerprinterClient::kFailure);
    EXPECT_EQ(error, L"Error reading fingerprint data from temp for file '" + good + L"'");
  }
  TempFolder empty;
  // A folder with no program makes the start itself fail, which is reported apart from a
  // processing failure.
  set_program_folder_override(empty.path());
  clFingerprinterClient client;
  EXPECT_EQ(client.process_file(good, error), clFingerprinterClient::kCannotStart);
  EXPECT_EQ(error, L"Unable to run Out of Process FingerPrinter");
}

TEST_F(FingerprinterClient, SilentFingerprinterIsKilledByTheWatchdogAndReplacedNextTime) {
  const std::string samples = pcm(1000);
  const std::wstring good = audio_.write(L"w.wav", wav(samples, samples.size()));
  std::atomic<std::uint64_t> clock{0};
  // Each read of the clock moves it 30 s, so a few looks without a beat pass the 120 s watchdog
  // limit.
  clFingerprinterClient client({[&] { return clock += 30000; }});  // 30 s per look
  std::wstring error;
  HANDLE killed = nullptr;
  FingerprinterNames first_names;
  {
    Variable mode(kTestSwitch, L"stall");
    ASSERT_TRUE(client.start());
    killed = duplicate(client.process());
    first_names = client.names();
    EXPECT_EQ(client.process_file(good, error), clFingerprinterClient::kFailure);
  }
  EXPECT_EQ(error, L"Processing WatchDog Timeout, file '" + good + L"'");
  EXPECT_FALSE(client.running());
  EXPECT_EQ(WaitForSingleObject(killed, 10000), WAIT_OBJECT_0);
  CloseHandle(killed);

  // A fresh process is started for the next file, with new event and file names, so nothing of the
  // killed one is reused.
  EXPECT_EQ(client.process_file(good, error), clFingerprinterClient::kSuccess);
  EXPECT_NE(client.names().new_file, first_names.new_file);
  EXPECT_NE(client.names().decode_error_log, first_names.decode_error_log);
  client.shutdown();
  EXPECT_EQ(count_folder_entries(scratch_), 0u);
}

TEST_F(FingerprinterClient, BeatingFingerprinterRunsUntilTheTotalLimit) {
  const std::string samples = pcm(1000);
  const std::wstring good = audio_.write(L"b.wav", wav(samples, samples.size()));
  std::atomic<std::uint64_t> clock{0};
  // 55 s per look: more than two minutes pass only over three looks
  // without a beat, while the limit of 100 minutes comes after about 110.
  clFingerprinterClient client({[&] { return clock += 55000; }});
  Variable mode(kTestSwitch, L"beat-forever");
  ASSERT_TRUE(client.start());
  // Its first beat shows it is up.
  const XHandle heartbeat(OpenEventW(SYNCHRONIZE, FALSE, client.names().we_are_processing.c_str()));
  // Waiting for the first beat keeps the clock still until the child is up, so the looks counted
  // below all happen while it processes.
  ASSERT_EQ(WaitForSingleObject(heartbeat.get(), 60000), WAIT_OBJECT_0);
  std::wstring error;
  EXPECT_EQ(client.process_file(good, error), clFingerprinterClient::kFailure);
  EXPECT_EQ(error, L"File took too long to process, file '" + good + L"'");
  // The clock passed the 100-minute limit even though the child kept beating.
  EXPECT_GT(clock.load(), 100u * 60000u);
  EXPECT_FALSE(client.running());
}
