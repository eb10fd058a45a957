/*
 * Gives a plug-in a message file for its text lines and reads those lines back. The constructor
 * opens a fresh temporary file that is deleted when its handle closes, create_block hands that
 * handle over (null when the open failed), and lines() rereads the file from its start through the
 * same handle.
 */
#include "audio/decoder_message_file.h"

#include "base/file_ops.h"
#include "base/path_rules.h"
#include "base/temp_file.h"
#include "base/xfile.h"

namespace {
constexpr wchar_t kMessageFilePrefix[] = L"TMP";
}  // namespace

DecoderMessageFile::DecoderMessageFile() {
  const TempFileName name = make_temp_file(kMessageFilePrefix);
  // On failure file_ stays invalid: create_block then hands null and lines() returns nothing.
  if (!name.ok()) return;
  // Deleted on close, so that not even a killed process leaves it behind.
  file_.reset(CreateFileW(make_long_path(name.path, kLongPathLimitFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE,
                          nullptr));
  // When the open fails, the temporary name's file is removed so nothing is left behind.
  if (!file_) delete_file(name.path);
}

DecoderCreateBlock DecoderMessageFile::create_block() const {
  return {file_.valid() ? file_.get() : nullptr, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
}

std::vector<std::wstring> DecoderMessageFile::lines() const {
  std::vector<std::wstring> out;
  if (!file_) return out;
  XFile file;
  file.handle = file_.get();  // borrowed: owns_handle stays false
  // The plug-in's writes move the shared file position, so reading has to go back to the start
  // first.
  if (file.seek(0, FILE_BEGIN) != 0) return out;
  std::wstring line;
  while (read_line(file, line, true, false))
    if (!line.empty()) out.push_back(line);
  return out;
}
