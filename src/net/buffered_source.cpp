/*
 * Serves reads from one buffered block and refills the block only when it is empty.
 */
#include "net/buffered_source.h"

#include <algorithm>
#include <cstring>

namespace Kx {

std::size_t bufferedSource::readSome(void* buffer, std::size_t length) {
  if (length == 0) return 0;
  if (begin_ == end_) {
    // A large read skips the copy through the block.
    if (length >= kBlock) return receive_(buffer, length);
    block_.resize(kBlock);
    begin_ = 0;
    end_ = receive_(block_.data(), kBlock);
    // A receive of 0 leaves nothing buffered and reports the end.
    if (end_ == 0) return 0;
  }
  const std::size_t n = std::min(length, end_ - begin_);
  std::memcpy(buffer, block_.data() + begin_, n);
  begin_ += n;
  return n;
}

}  // namespace Kx
