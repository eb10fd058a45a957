/*
 * Turns a '#'-joined list of disc identifiers into cached record files and reads them.
 * fetch_record_items checks each identifier, keeps a fresh cache file, and otherwise downloads the
 * record over a raw TCP HTTP/1.0 exchange, judging the reply and storing its body. fetch_records
 * folds the outcomes into an availability result and a network-failure flag.
 * fetch_and_read_records then feeds every listed cache file to one RecordEntryReader. Each
 * download is bounded by the abort event and its own deadline scope, and the server address is
 * read once per list.
 */
#include "verify/record_fetch.h"

#include <winsock2.h>
#include <windows.h>

#include "base/file_ops.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "net/exchange_deadline.h"
#include "net/server_address.h"
#include "net/xtcp_socket.h"
#include "shell/settings_store.h"
#include "verify/record_cache.h"
#include "verify/record_fetch_rules.h"
#include "verify/record_reader.h"

namespace {

constexpr std::uint32_t kSendIdleTimeoutMs = 45000;
constexpr std::size_t kInitialReplyCapacity = 20000;
// Each receive asks for at most this many bytes, and the buffer is grown beforehand to hold them.
constexpr std::uint32_t kReceivePiece = 1024;


// A null event counts as not set, and the zero timeout makes this a poll.
bool event_is_set(HANDLE event) { return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

// The whole reply of one request, or false on a network failure or a reply
// beyond kMaxRecordReply.
bool receive_reply(XTCPSocket& socket, std::vector<std::uint8_t>& reply, std::size_t& length, HANDLE abort_event) {
  reply.resize(kInitialReplyCapacity);
  length = 0;
  const ULONGLONG began = GetTickCount64();
  for (;;) {
    // record_reply_capacity grows the buffer only when fewer than kReceivePiece bytes are free
    // past length, so a receive never writes beyond it.
    reply.resize(record_reply_capacity(reply.size(), length, kReceivePiece));
    const int got = socket.receive(reply.data() + length, kReceivePiece, abort_event);
    if (got > 0) {
      length += static_cast<std::size_t>(got);
      // The limit is tested after each piece, so a reply at most one piece over the cap stops the
      // reading at once.
      if (length > kMaxRecordReply) return false;
      continue;
    }
    // Zero bytes means the server closed the connection, which ends an HTTP/1.0 reply.
    if (got == 0) return true;
    // A would-block error is retried only while the socket's receive idle time, counted from the
    // start of this reply and not from the last byte, has not passed, and no abort is set. An idle
    // time of zero retries nothing.
    const bool within_idle_time =
        socket.receiveIdleTimeoutMs != 0 && GetTickCount64() - began <= socket.receiveIdleTimeoutMs;
    if (within_idle_time && WSAGetLastError() == WSAEWOULDBLOCK && !event_is_set(abort_event)) continue;
    return false;
  }
}

RecordFetchOutcome download_record(const ServerAddress& server, const std::wstring& identifier,
                                   const std::wstring& cache_path, HANDLE abort_event, double deadline_seconds) {
  // The folder is made before connecting, from the path up to its last backslash.
  create_directory_tree(cache_path.substr(0, cache_path.rfind(L'\\')));
  const Kx::deadlineScope deadline(deadline_seconds);
  XTCPSocket socket;
  socket.sendIdleTimeoutMs = kSendIdleTimeoutMs;
  if (!socket.open(server.host, server.port, abort_event)) return RecordFetchOutcome::kFailed;
  const std::string request = wide_to_ansi(record_request(record_server_path(identifier), server.host, server.port));
  // A send that reports success but leaves the socket closed also fails.
  if (!socket.send(request.data(), static_cast<std::uint32_t>(request.size())) || !socket.isOpen())
    return RecordFetchOutcome::kFailed;
  std::vector<std::uint8_t> reply;
  std::size_t length = 0;
  if (!receive_reply(socket, reply, length, abort_event)) return RecordFetchOutcome::kFailed;
  socket.close();

  // Only the body past the blank line is stored, never the head.
  const RecordReply parsed = parse_record_reply(reply.data(), length);
  switch (judge_record_reply(parsed)) {
    case RecordReplyVerdict::kStore:
      // A record that could not be stored is not there for the reader: the
      // fetch failed (and the old copy, if any, is still whole).
      return store_record_cache_file(cache_path, reply.data() + parsed.body_offset, parsed.body_length)
                 ? RecordFetchOutcome::kDownloaded
                 : RecordFetchOutcome::kFailed;
    case RecordReplyVerdict::kNotPresent:
      return RecordFetchOutcome::kAbsent;
    case RecordReplyVerdict::kNetworkFailure:
      // Broken or badly framed replies fall through to kFailed with nothing written.
      break;
  }
  return RecordFetchOutcome::kFailed;
}

}  // namespace

std::vector<RecordFetchItem> fetch_record_items(const std::wstring& identifier_list, HANDLE abort_event,
                                                double deadline_seconds) {
  // The server is chosen once for the whole list: the database-server setting when it names one,
  // else the built-in host and port.
  const ServerAddress server =
      server_address_or_default(read_setting_string(setting::kDatabaseServer), kRecordServerHost, kRecordServerPort);
  std::vector<RecordFetchItem> items;
  for (std::wstring& identifier : split_identifier_list(identifier_list)) {
    RecordFetchItem item;
    item.identifier = std::move(identifier);
    // Invalid identifiers are still returned in their place, so the items line up with the parts
    // of the list.
    if (is_valid_disc_identifier(item.identifier)) {
      item.cache_path = record_cache_path(item.identifier);
      item.outcome = is_record_cache_file_fresh(item.cache_path)
                         ? RecordFetchOutcome::kFresh
                         : download_record(server, item.identifier, item.cache_path, abort_event, deadline_seconds);
    }
    items.push_back(std::move(item));
  }
  return items;
}

bool fetch_records(const std::wstring& identifier_list, bool& network_failure,
                   std::vector<std::wstring>& cache_paths, HANDLE abort_event) {
  network_failure = false;
  bool available = false;
  for (const RecordFetchItem& item : fetch_record_items(identifier_list, abort_event)) {
    if (item.outcome == RecordFetchOutcome::kInvalid) continue;
    cache_paths.push_back(item.cache_path);
    available |= item.outcome == RecordFetchOutcome::kFresh || item.outcome == RecordFetchOutcome::kDownloaded;
    // kAbsent counts as neither available nor failed: one 404 and one fresh copy give true with no
    // network failure.
    network_failure |= item.outcome == RecordFetchOutcome::kFailed;
  }
  return available;
}

bool fetch_and_read_records(const std::wstring& identifier_list, std::vector<TDTrackCheck>& tracks,
                            bool& network_failure, HANDLE abort_event) {
  std::vector<std::wstring> paths;
  // With no record available nothing is read. Once one is available, every path is tried,
  // including a stale copy left from a failed download.
  if (!fetch_records(identifier_list, network_failure, paths, abort_event)) return false;
  RecordEntryReader reader(tracks);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    XFile file(paths[i]);
    file.open(GENERIC_READ, OPEN_EXISTING, true);
    if (!file.is_open()) continue;
    // The index is the path's position among valid identifiers, so it can differ from the
    // identifier's position in the list.
    reader.read([&file](void* buffer, std::size_t count) { return static_cast<std::size_t>(file.read(buffer, count)); },
                static_cast<std::int32_t>(i));
  }
  return true;
}
