/*
 * Writes a new version of a file from a list of pieces and swaps it in for the old one. Each piece
 * is a run of literal bytes followed by an optional range copied from the old file, and the pieces
 * are written in order. The caller builds the pieces from the old file's layout and passes its
 * plug-in so that failures reach the message file.
 */
#include "tag_rewrite.h"

#include <algorithm>

#include "decoder_plugin.h"
#include "base/safe_rewrite_file.h"
#include "base/xfile.h"

namespace {
// Copy buffer for the audio data.
constexpr std::uint64_t kCopyChunk = 1 << 20;
}  // namespace

// Copies the pieces in order into a file started by target.begin. Each piece writes its literal
// bytes first and then its source range, so a piece can carry a new header ahead of an old body.
// Any failure returns false before commit is set.
bool rewrite_file(const std::wstring& path, const std::vector<RewritePiece>& pieces, DecoderPlugin& plugin) {
  XFile source(path);
  source.open(GENERIC_READ, OPEN_EXISTING, true);
  if (!source.is_open()) {
    plugin.message(L"Cannot open " + path);
    return false;
  }
  XSafeRewriteFile target;
  if (!target.begin(path)) {
    plugin.message(L"Cannot create a temporary file beside " + path);
    return false;
  }
  std::string buffer;
  for (const RewritePiece& piece : pieces) {
    if (!target.file.write(piece.bytes.data(), piece.bytes.size(), XFile::kAtCurrent)) {
      plugin.message(L"Cannot write the new version of " + path);
      return false;
    }
    // A piece with no source range is literal bytes only, so no seek is needed.
    if (piece.source_length == 0) continue;
    if (source.seek(static_cast<std::int64_t>(piece.source_offset), FILE_BEGIN) !=
        static_cast<std::int64_t>(piece.source_offset)) {
      plugin.message(L"Cannot read " + path);
      return false;
    }
    // Copies through a buffer of at most 1 MiB. A short read, such as a file that ended early,
    // fails the whole rewrite.
    for (std::uint64_t left = piece.source_length; left != 0;) {
      const std::uint64_t n = std::min(left, kCopyChunk);
      buffer.resize(static_cast<std::size_t>(n));
      if (source.read(buffer.data(), n) != n) {
        plugin.message(L"Cannot read " + path);
        return false;
      }
      if (!target.file.write(buffer.data(), n, XFile::kAtCurrent)) {
        plugin.message(L"Cannot write the new version of " + path);
        return false;
      }
      left -= n;
    }
  }
  // The source handle is closed before target.end() runs, and target.end() is the only step that
  // replaces the file at path.
  source.close();
  target.commit = true;
  if (!target.end()) {
    plugin.message(L"Cannot replace " + path);
    return false;
  }
  return true;
}
