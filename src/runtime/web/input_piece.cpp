/*
 * Decodes a piece byte by byte into a deque, then closes with pause() any key the piece left open,
 * just as KeyDecoder::feed_piece does.
 */
#include "runtime/web/input_piece.hpp"

namespace ragozo::web {

void decode_piece(KeyDecoder& decoder, std::string_view piece, std::deque<Key>& keys) {
  for (const char byte : piece) {
    for (const Key& key : decoder.feed(static_cast<unsigned char>(byte))) {
      keys.push_back(key);
    }
  }
  if (decoder.ends_on_pause()) {
    if (const auto key = decoder.pause()) {
      keys.push_back(*key);
    }
  }
}

}  // namespace ragozo::web
