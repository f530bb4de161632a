// Plain reads and writes on file descriptors, with interruptions made visible
// to the caller instead of being retried blindly.
#pragma once

#include <string_view>

namespace ragozo::posix {

// Writes every byte, carrying on after partial writes and interruptions.
// Gives up silently when the descriptor is gone: there is nowhere left to
// report that to.
void write_all(int fd, std::string_view bytes);

enum class ReadResult { kByte, kEnd, kInterrupted };
// Reads exactly one byte, blocking. kEnd: end of input, hangup or a failed read.
ReadResult read_byte(int fd, unsigned char& byte);

enum class WaitResult { kReady, kTimedOut, kInterrupted };

}  // namespace ragozo::posix
