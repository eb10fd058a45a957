#include "ui/corrupted_file_details.h"

#include <windows.h>

#include "audio/fingerprinter_client.h"
#include "base/file_ops.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "ui/corrupted_file_rules.h"
#include "ui/temporary_text_viewer.h"

// Has the fingerprinter client process the file, then collects its decode-error log before
// shutting it down.
CorruptedFileDetails corrupted_file_details(const std::wstring& path) {
  clFingerprinterClient client;
  std::wstring error;
  const int result = client.process_file(path, error);
  const std::vector<std::wstring> log = client.read_decode_errors();
  client.shutdown();
  // Of the numeric result, only kCannotStart matters; the error text is shown only when the log is
  // empty.
  return {details_lines(log, error), result != clFingerprinterClient::kCannotStart};
}

TempFileName write_details_file(const std::vector<std::wstring>& lines) {
  TempFileName name = make_temporary_text_file();
  if (!name.ok()) return name;
  std::string bytes;
  for (const std::wstring& line : lines) bytes += wide_to_ansi(line) + "\r\n";
  XFile file(name.path);
  file.open(GENERIC_WRITE, CREATE_ALWAYS, true);
  // On an open or write failure, the error code is recorded and the partial file is deleted. The
  // path is then emptied, so the caller sees an error and no file.
  if (!file.is_open() || !file.write(bytes.data(), bytes.size(), XFile::kFromStart)) {
    // GetLastError is read first, before close and delete_file can overwrite it.
    name.error = GetLastError();
    file.close();
    delete_file(name.path);
    name.path.clear();
  }
  return name;
}
