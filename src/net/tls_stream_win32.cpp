/*
 * Runs client-side TLS over an inner stream with the Windows secure channel. connect opens the
 * inner stream plainly, then secureConnected resets the per-connection state and runs
 * clientHandshake, which sends the first token and lets handshakeLoop trade tokens until the
 * context is complete, parking any ciphertext that arrived past the handshake in received_. After
 * that, readSome pulls plaintext through decryptMore, which decrypts records from received_ into
 * the decrypted_ queue and re-enters handshakeLoop on a renegotiation, while write encrypts data
 * record by record. context_, hasContext_ and established_ track the context; credentials_
 * outlives a connection and can be lent to another stream.
 */
#include "net/tls_stream_win32.h"

#include <winsock2.h>

#include <algorithm>
#include <cstring>

#include "base/text_convert.h"
#include "net/abort_signal.h"
#include "net/net_errors.h"
#include "net/secure_stream_provider.h"
#include "net/tls_certificate_checks.h"
#include "net/tls_failure.h"

namespace Kx {

namespace {
// Bound on buffered ciphertext, for the handshake and for records.
constexpr std::size_t kMaxCiphertext = 65536;

// Credentials flags: strong crypto (newer systems only), revocation of the
// whole chain, no default client credentials, certificates validated by our
// own checks, no system mapper.
constexpr DWORD kStrongCryptoFlag = 0x400000;  // SCH_USE_STRONG_CRYPTO
constexpr DWORD kCredentialFlags = SCH_CRED_REVOCATION_CHECK_CHAIN | SCH_CRED_NO_DEFAULT_CREDS |
                                   SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_SYSTEM_MAPPER;
// Systems from this build of Windows 10 on take the newer credentials structure.
constexpr DWORD kNewCredentialsBuild = 17762;

// ISC_REQ_ALLOCATE_MEMORY makes the secure channel allocate each output token itself, which is why
// every returned token is handed to a contextBuffer to be freed.
constexpr ULONG kRequestFlags = ISC_REQ_STREAM | ISC_REQ_EXTENDED_ERROR | ISC_REQ_ALLOCATE_MEMORY |
                                ISC_REQ_CONFIDENTIALITY | ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT;

// True for major version above 10, or 10 with a build above 17762: build 17763 gives true, 17762
// false. A failing GetVersionExW gives false, so the older credentials structure is used.
bool usesNewCredentials() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&version)) return false;
#pragma GCC diagnostic pop
  return version.dwMajorVersion > 10 || (version.dwMajorVersion == 10 && version.dwBuildNumber > kNewCredentialsBuild);
}

// Frees a token when it goes out of scope, after writeToken has sent it or when a throw leaves the
// scope.
struct contextBuffer {  // a token the secure channel allocated
  void* data = nullptr;
  ~contextBuffer() {
    if (data) FreeContextBuffer(data);
  }
};
}  // namespace

// Acquires an outbound credentials handle in the structure the system takes. Only the newer
// structure gets the strong-crypto flag. Any status other than SEC_E_OK throws
// exception_network_authentication without the status.
Credentials_t::Credentials_t() {
  TimeStamp expiry;
  SECURITY_STATUS status;
  wchar_t package[] = UNISP_NAME_W;
  if (usesNewCredentials()) {
    SCH_CREDENTIALS credentials{};
    credentials.dwVersion = SCH_CREDENTIALS_VERSION;
    credentials.dwFlags = kCredentialFlags | kStrongCryptoFlag;
    status = AcquireCredentialsHandleW(nullptr, package, SECPKG_CRED_OUTBOUND, nullptr, &credentials, nullptr,
                                       nullptr, &handle_, &expiry);
  } else {
    SCHANNEL_CRED credentials{};
    credentials.dwVersion = SCHANNEL_CRED_VERSION;
    credentials.dwFlags = kCredentialFlags;
    status = AcquireCredentialsHandleW(nullptr, package, SECPKG_CRED_OUTBOUND, nullptr, &credentials, nullptr,
                                       nullptr, &handle_, &expiry);
  }
  if (status != SEC_E_OK) throw exception_network_authentication();
}

// Credentials are shared through shared_ptr, so the handle is freed only when the last stream
// holding it lets it go.
Credentials_t::~Credentials_t() { FreeCredentialsHandle(&handle_); }

netStreamSSL_Impl_Win32::netStreamSSL_Impl_Win32(std::shared_ptr<netStreamBase> inner, unsigned options)
    : inner_(std::move(inner)), options_(options) {}

netStreamSSL_Impl_Win32::~netStreamSSL_Impl_Win32() { deleteContext(); }

// Repeated calls do nothing more, because hasContext_ guards the delete. Clearing established_
// here makes readSome refuse and write pass bytes through once the context is gone.
void netStreamSSL_Impl_Win32::deleteContext() {
  if (hasContext_) DeleteSecurityContext(&context_);
  hasContext_ = false;
  established_ = false;
}

// Drops all ciphertext and plaintext left from an earlier connection. Clearing receiveBufferSized_
// makes decryptMore query the record sizes of the new context again. credentials_ is kept for
// reuse.
void netStreamSSL_Impl_Win32::resetConnectionState() {
  deleteContext();
  closedByPeer_ = false;
  innerEnded_ = false;
  received_.clear();
  receivedFill_ = 0;
  receiveBufferSized_ = false;
  decrypted_.clear();
}

// kConnectTls is masked off so that the inner stream connects plainly and this object adds TLS on
// top.
void netStreamSSL_Impl_Win32::connect(const std::string& host, const std::string& service, unsigned flags) {
  inner_->connect(host, service, flags & ~kConnectTls);
  secureConnected(host, nullptr);
}

// established_ is set only after the handshake and the certificate checks have both succeeded. A
// throw from either leaves it false.
void netStreamSSL_Impl_Win32::secureConnected(const std::string& host, netStreamSSL_Impl_Win32* lender) {
  host_ = utf8_to_wide(host);
  resetConnectionState();
  // Without a lender, credentials_ from an earlier connection stays in use. clientHandshake
  // acquires new ones only when there are none.
  if (lender) credentials_ = lender->credentials_;
  clientHandshake();
  established_ = true;
}

// Handshake tokens go out as they are, also during a renegotiation, when
// application data is already encrypted.
void netStreamSSL_Impl_Win32::writeToken(SecBuffer& token) {
  // Tokens that are empty or null are skipped; a finishing step may produce no output.
  if (token.pvBuffer && token.cbBuffer) inner_->write(token.pvBuffer, token.cbBuffer);
}

// The first call passes no context and no input: it creates context_ and the opening token that
// the server answers.
void netStreamSSL_Impl_Win32::clientHandshake() {
  if (!credentials_) credentials_ = std::make_shared<Credentials_t>();
  SecBuffer out{0, SECBUFFER_TOKEN, nullptr};
  SecBufferDesc outDesc{SECBUFFER_VERSION, 1, &out};
  ULONG attributes = 0;
  const SECURITY_STATUS status =
      InitializeSecurityContextW(credentials_->handle(), nullptr, host_.data(), kRequestFlags, 0, SECURITY_NATIVE_DREP,
                                 nullptr, 0, &context_, &outDesc, &attributes, nullptr);
  // The token is wrapped before the status check so it is freed even when throwTlsFailure throws.
  contextBuffer token{out.pvBuffer};
  if (status != SEC_E_OK && status != SEC_I_CONTINUE_NEEDED) throwTlsFailure(status);
  // The flag is set only once the call has created a context, so deleteContext never deletes a
  // handle that was never set.
  hasContext_ = true;
  writeToken(out);
  // The empty input makes handshakeLoop read the server's reply before its first call.
  handshakeLoop({});
  // A failed check deletes the context before rethrowing, so the half-made connection can neither
  // read nor encrypt.
  if (!(options_ & kTlsSkipCertificateChecks)) {
    try {
      verifyServerCertificateOf(context_, host_);
    } catch (...) {
      deleteContext();
      throw;
    }
  }
}

// `input` holds bytes already received (empty, or the handshake bytes left after a renegotiation
// record), and fill counts its valid bytes inside a buffer grown to kMaxCiphertext. The loop reads
// from the inner stream only when nothing is buffered or the last call found a message incomplete.
// Each pass hands all fill bytes to the secure channel as one token.
void netStreamSSL_Impl_Win32::handshakeLoop(std::vector<char> input) {
  std::size_t fill = input.size();
  input.resize(kMaxCiphertext);
  SECURITY_STATUS status = SEC_I_CONTINUE_NEEDED;
  for (;;) {
    if (fill == 0 || status == SEC_E_INCOMPLETE_MESSAGE) {
      // A full buffer that still holds an incomplete message means a handshake message above 65536
      // bytes, which cannot be completed.
      if (fill == input.size()) {
        deleteContext();
        throw exception_network_authentication();
      }
      const std::ptrdiff_t got = inner_->readSome(input.data() + fill, input.size() - fill);
      // The inner stream ended or failed before the handshake completed.
      if (got <= 0) {
        deleteContext();
        throw exception_network_authentication();
      }
      fill += static_cast<std::size_t>(got);
    }
    // The second, empty buffer is where the secure channel reports as SECBUFFER_EXTRA how many
    // trailing bytes it did not consume.
    SecBuffer in[2] = {{static_cast<ULONG>(fill), SECBUFFER_TOKEN, input.data()}, {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc inDesc{SECBUFFER_VERSION, 2, in};
    SecBuffer out{0, SECBUFFER_TOKEN, nullptr};
    SecBufferDesc outDesc{SECBUFFER_VERSION, 1, &out};
    ULONG attributes = 0;
    status = InitializeSecurityContextW(credentials_->handle(), &context_, host_.data(), kRequestFlags, 0,
                                        SECURITY_NATIVE_DREP, &inDesc, 0, nullptr, &outDesc, &attributes, nullptr);
    contextBuffer token{out.pvBuffer};
    // With extended errors, a failing call may still produce an alert token, which goes to the
    // peer before the failure is thrown.
    if (status == SEC_E_OK || status == SEC_I_CONTINUE_NEEDED ||
        (FAILED(status) && (attributes & ISC_RET_EXTENDED_ERROR))) {
      writeToken(out);
    }
    // The count is checked against fill so that the offset fill - cbBuffer used below cannot wrap.
    const bool extra = in[1].BufferType == SECBUFFER_EXTRA && in[1].cbBuffer > 0 && in[1].cbBuffer <= fill;
    switch (status) {
      case SEC_I_INCOMPLETE_CREDENTIALS:
        // The server asked for a client certificate. With checks skipped, the same buffered input
        // is offered again without reading.
        if (options_ & kTlsSkipCertificateChecks) continue;
        deleteContext();
        throwTlsFailure(status);
      // The top of the loop appends more bytes after the fill already buffered.
      case SEC_E_INCOMPLETE_MESSAGE:
        continue;
      case SEC_E_OK:
        // Bytes past the last handshake message are the start of application records. They become
        // received_ for decryptMore, and clearing receiveBufferSized_ lets it resize that buffer
        // while keeping them.
        if (extra) {
          received_.assign(input.begin() + static_cast<std::ptrdiff_t>(fill - in[1].cbBuffer),
                           input.begin() + static_cast<std::ptrdiff_t>(fill));
          receivedFill_ = received_.size();
          receiveBufferSized_ = false;
        }
        return;
      case SEC_I_CONTINUE_NEEDED:
        // With fill 1200 and 200 extra bytes, bytes 1000 to 1199 move to the front and fill
        // becomes 200. The next pass then uses them without reading, since fill is not 0.
        if (extra) {
          std::memmove(input.data(), input.data() + (fill - in[1].cbBuffer), in[1].cbBuffer);
          fill = in[1].cbBuffer;
        } else {
          fill = 0;
        }
        continue;
      default:
        deleteContext();
        throwTlsFailure(status);
    }
  }
}

// Header, largest message and trailer sizes of a record for this context; a failing query throws.
SecPkgContext_StreamSizes netStreamSSL_Impl_Win32::streamSizes() {
  SecPkgContext_StreamSizes sizes{};
  const SECURITY_STATUS status = QueryContextAttributesW(&context_, SECPKG_ATTR_STREAM_SIZES, &sizes);
  if (status != SEC_E_OK) throwTlsFailure(status);
  return sizes;
}

// Returns with at least one plaintext block queued, or with none when the peer closed or the inner
// stream ended between records. needMore means the last DecryptMessage found a partial record, so
// a read is due even though bytes are buffered. An end of input at that point throws network_error
// for the truncated record.
void netStreamSSL_Impl_Win32::decryptMore() {
  bool needMore = false;
  for (;;) {
    if (!decrypted_.empty() || closedByPeer_) return;
    if (!receiveBufferSized_) {
      const SecPkgContext_StreamSizes sizes = streamSizes();
      // With a 5-byte header, 16384-byte message and 36-byte trailer, the buffer is 16425 bytes,
      // capped at kMaxCiphertext. It is never below receivedFill_, so ciphertext left over from
      // the handshake is never cut.
      const std::size_t record = std::size_t{sizes.cbHeader} + sizes.cbMaximumMessage + sizes.cbTrailer;
      received_.resize(std::max(receivedFill_, std::min(record, kMaxCiphertext)));
      receiveBufferSized_ = true;
    }
    if (receivedFill_ == 0 || needMore) {
      if (innerEnded_) {
        if (needMore) throw network_error();
        return;
      }
      // A record that does not fit the bound cannot be decrypted.
      if (receivedFill_ == received_.size()) throw network_error();
      const std::ptrdiff_t got = inner_->readSome(received_.data() + receivedFill_, received_.size() - receivedFill_);
      // Reaching the inner stream's end with nothing buffered returns no data, which readSome
      // reports as 0.
      if (got <= 0) {
        innerEnded_ = true;
        if (needMore) throw network_error();
        if (receivedFill_ == 0) return;
      } else {
        receivedFill_ += static_cast<std::size_t>(got);
      }
    }
    needMore = false;
    // DecryptMessage works in place on the first buffer. The other three come back describing the
    // header, the plaintext, the trailer and any bytes after the record.
    SecBuffer buffers[4] = {{static_cast<ULONG>(receivedFill_), SECBUFFER_DATA, received_.data()},
                            {0, SECBUFFER_EMPTY, nullptr},
                            {0, SECBUFFER_EMPTY, nullptr},
                            {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc desc{SECBUFFER_VERSION, 4, buffers};
    const SECURITY_STATUS status = DecryptMessage(&context_, &desc, 0, nullptr);
    if (status == SEC_E_INCOMPLETE_MESSAGE) {
      needMore = true;
      continue;
    }
    // The peer's close notification: closedByPeer_ stops further decryption, so readSome returns 0
    // from now on.
    if (status == SEC_I_CONTEXT_EXPIRED) {
      closedByPeer_ = true;
      return;
    }
    // The bytes after the record are handshake data. They are copied into a new vector before
    // handshakeLoop runs, because its SEC_E_OK branch may replace received_, into which extra
    // points. receivedFill_ is emptied because any application data that follows comes back
    // through that branch.
    if (status == SEC_I_RENEGOTIATE) {
      const SecBuffer* extra = nullptr;
      for (const SecBuffer& b : buffers) {
        if (b.BufferType == SECBUFFER_EXTRA) extra = &b;
      }
      receivedFill_ = 0;
      if (!extra || !extra->pvBuffer || extra->cbBuffer == 0) throw exception_network_authentication();
      const char* start = static_cast<const char*>(extra->pvBuffer);
      handshakeLoop(std::vector<char>(start, start + extra->cbBuffer));
      continue;
    }
    if (status != SEC_E_OK) throwTlsFailure(status);
    // The plaintext and the extra bytes both point into received_. They are copied out first, so
    // that moving the extra bytes to the front cannot overwrite bytes not yet read.
    std::vector<char> carry;
    bool gotData = false;
    for (int i = 1; i < 4; ++i) {
      const SecBuffer& b = buffers[i];
      if (b.BufferType == SECBUFFER_DATA && b.cbBuffer > 0) {
        const char* start = static_cast<const char*>(b.pvBuffer);
        decrypted_.push_back(block{std::vector<char>(start, start + b.cbBuffer), 0});
        gotData = true;
      } else if (b.BufferType == SECBUFFER_EXTRA && b.cbBuffer > 0) {
        const char* start = static_cast<const char*>(b.pvBuffer);
        carry.assign(start, start + b.cbBuffer);
      }
    }
    std::memcpy(received_.data(), carry.data(), carry.size());
    receivedFill_ = carry.size();
    // The peer's close notification decrypts to nothing at all.
    if (!gotData && carry.empty()) closedByPeer_ = true;
  }
}

// Before the handshake completes it fails with WSAEINVAL. Otherwise it serves bytes from the front
// block and pops the block once used up: with a 100-byte block at position 60 and length 50, it
// copies 40 bytes and drops the block. It returns 0 when the peer closed or the inner stream
// ended.
std::ptrdiff_t netStreamSSL_Impl_Win32::readSome(void* buffer, std::size_t length) {
  if (!established_) {
    WSASetLastError(WSAEINVAL);
    return -1;
  }
  if (decrypted_.empty()) decryptMore();
  if (decrypted_.empty()) return 0;
  block& front = decrypted_.front();
  const std::size_t n = std::min(length, front.bytes.size() - front.position);
  std::memcpy(buffer, front.bytes.data() + front.position, n);
  front.position += n;
  if (front.position == front.bytes.size()) decrypted_.pop_front();
  return static_cast<std::ptrdiff_t>(n);
}

// checkAbort between pieces lets the thread's abort signal end a long read. An end of stream
// returns the shorter count read so far.
std::size_t netStreamSSL_Impl_Win32::read(void* buffer, std::size_t length) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < length) {
    checkAbort();
    const std::ptrdiff_t got = readSome(bytes + done, length - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// Plaintext goes out in records of at most cbMaximumMessage bytes: 40000 bytes with a 16384 limit
// make records of 16384, 16384 and 7232. Each piece is copied behind room for the header, and
// EncryptMessage fills the header and trailer in place.
void netStreamSSL_Impl_Win32::write(const void* data, std::size_t length) {
  // Until the handshake is done, bytes are its tokens and go out as they are.
  if (!established_) {
    inner_->write(data, length);
    return;
  }
  const SecPkgContext_StreamSizes sizes = streamSizes();
  std::vector<char> message(std::size_t{sizes.cbHeader} + sizes.cbMaximumMessage + sizes.cbTrailer);
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < length) {
    const std::size_t piece = std::min<std::size_t>(length - done, sizes.cbMaximumMessage);
    std::memcpy(message.data() + sizes.cbHeader, bytes + done, piece);
    SecBuffer buffers[4] = {{sizes.cbHeader, SECBUFFER_STREAM_HEADER, message.data()},
                            {static_cast<ULONG>(piece), SECBUFFER_DATA, message.data() + sizes.cbHeader},
                            {sizes.cbTrailer, SECBUFFER_STREAM_TRAILER, message.data() + sizes.cbHeader + piece},
                            {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc desc{SECBUFFER_VERSION, 4, buffers};
    const SECURITY_STATUS status = EncryptMessage(&context_, 0, &desc, 0);
    // Negative statuses are failures; success and informational statuses go on.
    if (status < 0) throwTlsFailure(status);
    // The sizes are read back from the buffers because EncryptMessage may report a header or
    // trailer shorter than the room reserved for it.
    inner_->write(message.data(), std::size_t{buffers[0].cbBuffer} + buffers[1].cbBuffer + buffers[2].cbBuffer);
    done += piece;
  }
}

// Writes everything and reports the whole length as sent.
std::size_t netStreamSSL_Impl_Win32::writeUntilReply(const void* data, std::size_t length) {
  write(data, length);
  return length;
}

// The inner stream is closed first, then the host and all context and buffer state are dropped.
// credentials_ stays for the next connect.
void netStreamSSL_Impl_Win32::close() {
  inner_->close();
  host_.clear();
  resetConnectionState();
}

// This stream takes no socket hooks: every call throws not_implemented.
void netStreamSSL_Impl_Win32::addSocketHook(socketHook) { throw not_implemented(); }

}  // namespace Kx
