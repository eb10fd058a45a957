// A byte source that takes the bytes of another in blocks: a reply head is
// parsed a byte at a time, and a receive per byte would cost a system call
// (and under load a scheduler round) for every byte of a large head.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "net/byte_source.h"

namespace Kx {

class bufferedSource : public byteSource {
 public:
  // Bytes taken from the other source per receive.
  static constexpr std::size_t kBlock = 16384;

  // `receive` is one receive of the other source: waits for data, then
  // delivers at most the length asked for; 0 is its end.
  using receiver = std::function<std::size_t(void* buffer, std::size_t length)>;
  explicit bufferedSource(receiver receive) : receive_(std::move(receive)) {}

  // Buffered bytes first; a read of at least a block with nothing buffered
  // goes straight to the other source.
  std::size_t readSome(void* buffer, std::size_t length) override;
  // Forgets what is buffered (the other source was replaced).
  void clear() { begin_ = end_ = 0; }
  std::size_t buffered() const { return end_ - begin_; }

 private:
  receiver receive_;
  std::vector<char> block_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace Kx
