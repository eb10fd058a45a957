/*
 * Computes MD5 digests incrementally. write gathers input into 64-byte blocks and hands each full
 * block to transform, which mixes it into four 32-bit state words. finish pads the message,
 * appends its bit length, and emits the state as 16 bytes. reset sets the initial state and a zero
 * length, and finish ends by calling it so the same hasher can start a new message.
 */
#include "net/md5.h"

#include <algorithm>
#include <cstring>

namespace Kx {
namespace {
constexpr std::size_t kBlockSize = 64;

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr std::uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Every shift comes from kShift, which holds values 4 to 23, so neither shift reaches 32.
inline std::uint32_t rotl(std::uint32_t x, std::uint32_t n) { return (x << n) | (x >> (32 - n)); }
}  // namespace

void hasherMD5::reset() {
  state_[0] = 0x67452301;
  state_[1] = 0xefcdab89;
  state_[2] = 0x98badcfe;
  state_[3] = 0x10325476;
  length_ = 0;
}

void hasherMD5::transform(const std::uint8_t* block) {
  std::uint32_t m[16];
  // Words are assembled little-endian, whatever the host byte order.
  for (int i = 0; i < 16; ++i)
    m[i] = static_cast<std::uint32_t>(block[4 * i]) | (static_cast<std::uint32_t>(block[4 * i + 1]) << 8) |
           (static_cast<std::uint32_t>(block[4 * i + 2]) << 16) | (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    // There are four rounds of 16 steps, each with its own mixing function and message word order:
    // step 16 uses g = 81 & 15 = 1.
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) & 15;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) & 15;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) & 15;
    }
    const std::uint32_t next = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
    // The registers rotate, so that each step's result becomes the new b.
    a = d;
    d = c;
    c = b;
    b = next;
  }
  // The block's result is added into the running state rather than replacing it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void hasherMD5::write(const void* data, std::size_t length) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  // used counts the bytes already waiting in buffer_. length_ grows first, so it also counts the
  // bytes that finish writes as padding.
  std::size_t used = static_cast<std::size_t>(length_ % kBlockSize);
  length_ += length;
  // A partial block is topped up first; if it is still short, everything stays buffered.
  if (used != 0) {
    const std::size_t take = std::min(length, kBlockSize - used);
    std::memcpy(buffer_ + used, p, take);
    p += take;
    length -= take;
    used += take;
    if (used < kBlockSize) return;
    transform(buffer_);
  }
  // Full blocks are transformed straight from the input without being copied.
  while (length >= kBlockSize) {
    transform(p);
    p += kBlockSize;
    length -= kBlockSize;
  }
  // Fewer than 64 bytes remain, and they wait in buffer_.
  std::memcpy(buffer_, p, length);
}

hasherMD5::digest hasherMD5::finish() {
  // The bit length is taken before the padding writes increase length_.
  const std::uint64_t bits = length_ * 8;
  // Padding: one 0x80 byte, zeros up to 56 mod 64, then the bit length.
  std::uint8_t pad[kBlockSize + 8] = {0x80};
  const std::size_t used = static_cast<std::size_t>(length_ % kBlockSize);
  // With 50 bytes used the padding is 6 bytes, reaching 56. With 60 used it is 60 bytes, reaching
  // 120, which is 56 past the next block.
  const std::size_t pad_length = (used < 56 ? 56 : 120) - used;
  write(pad, pad_length);
  std::uint8_t size_bytes[8];
  // The 64-bit length is appended little-endian, which fills the block exactly.
  for (int i = 0; i < 8; ++i) size_bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  write(size_bytes, 8);
  digest out;
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) out[4 * i + k] = static_cast<std::uint8_t>(state_[i] >> (8 * k));
  reset();
  return out;
}

std::string hasherMD5::toHex(const digest& d) {
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : d) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 15]);
  }
  return text;
}

std::string hasherMD5::finishHex() { return toHex(finish()); }

}  // namespace Kx
