// Plug-ins are loaded again and again over a long run: by every album
// worker, on a thread of its own. Whatever a load takes from the process
// must come back, or the process dies once the thread-local slots (about a
// thousand) are spent.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "audio/decoder_blocks.h"
#include "support/paths.h"
#include "support/temp_folder.h"
#include "support/tls_slots.h"

namespace {
// One second of 16-bit stereo silence.
std::string wav_file_bytes() {
  const std::uint32_t data = 44100 * 4;
  std::string b = "RIFF";
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  b += "data";
  u32(data);
  b.append(data, '\0');
  return b;
}

struct UseArgs {
  std::wstring dll;
  std::wstring file;
  bool ok = false;
};

// What a worker does with a plug-in, on its own thread: load, find out what
// it decodes, open, decode to the end, read the properties, free.
DWORD WINAPI use_plugin_once(void* p) {
  auto& args = *static_cast<UseArgs*>(p);
  HMODULE module = LoadLibraryW(args.dll.c_str());
  if (!module) return 0;
  auto resolve = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(module, name)); };
  auto create = reinterpret_cast<DecoderCreateFn>(resolve("Create"));
  auto destroy = reinterpret_cast<DecoderDestroyFn>(resolve("Destroy"));
  auto get = reinterpret_cast<DecoderGetFn>(resolve("Get"));
  auto open = reinterpret_cast<DecoderOpenFn>(resolve("Open"));
  auto decode = reinterpret_cast<DecoderDecodeBlockFn>(resolve("DecodeBlock"));
  const DecoderCreateBlock create_block{};
  void* instance = create ? create(&create_block) : nullptr;
  if (instance) {
    DecoderParamBlock decodes{};
    args.ok = get(instance, kDecodesQuery, &decodes) != 0;
    DecoderOpenBlock block{};
    block.path = args.file.c_str();
    block.mode = kOpenDecode;
    if (open(instance, &block) != 0) {
      for (;;) {
        DecoderDecodeBlock piece{};
        if (decode(instance, &piece) == 0 || piece.end_of_stream) break;
      }
      DecoderParamBlock properties{};
      get(instance, kPropertiesQuery, &properties);
    }
    destroy(instance);
  }
  FreeLibrary(module);
  return 0;
}

void use_on_new_thread(UseArgs& args) {
  HANDLE thread = CreateThread(nullptr, 0, use_plugin_once, &args, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

TEST(PluginLifetime, OurPluginsGiveBackEveryThreadLocalSlot) {
  TempFolder folder;
  const std::wstring wav = folder.write(L"silence.wav", wav_file_bytes());
  for (const wchar_t* dll : {L"wav.dll", L"flac.dll"}) {
    SCOPED_TRACE(dll);
    UseArgs args{dist_folder() + L"decoder\\" + dll, wav};
    use_on_new_thread(args);  // one-time costs of the test program itself
    ASSERT_TRUE(args.ok);
    const DWORD before = lowest_free_tls_slot();
    constexpr int kLoads = 40;
    for (int i = 0; i < kLoads; ++i) use_on_new_thread(args);
    EXPECT_EQ(lowest_free_tls_slot(), before) << "slots leaked by " << kLoads << " loads";
  }
}
}  // namespace
