// The keys in one piece of input from the page's terminal. The terminal
// delivers the bytes of each key in one piece (a key, a composed character, a
// paste), so the end of a piece is the pause that tells Esc alone from the
// start of a sequence. Pure: no I/O, unit-tested on every platform.
#pragma once

#include <deque>
#include <string_view>

#include "runtime/key.hpp"
#include "runtime/vt/key_decoder.hpp"

namespace ragozo::web {

// Feeds the piece's bytes to the decoder and appends the keys they give; a
// key left unfinished at the end of the piece ends there when a pause would
// end it on a terminal.
void decode_piece(KeyDecoder& decoder, std::string_view piece, std::deque<Key>& keys);

}  // namespace ragozo::web
