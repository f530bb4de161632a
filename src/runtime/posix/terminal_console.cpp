/*
 * Runs the answer dialogue on a terminal: texts are encoded and written out, keys are read one
 * byte at a time and decoded, and a TerminalLine supplies the echo of each edit. The column left
 * by write() seeds each new line, so that line's wrapping is reckoned from there.
 */
#include "runtime/posix/terminal_console.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/posix/fd_io.hpp"

namespace ragozo::posix {

namespace {

// How long the rest of a key may take to arrive after an Esc or the first
// byte of a character; Esc pressed alone is known by this pause.
constexpr int kKeyPauseMs = 100;

}  // namespace

TerminalConsole::TerminalConsole(int in_fd, int out_fd, Cp852Codec codec)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      own_out_fd_(out_fd != in_fd && out_fd > STDERR_FILENO),
      codec_(std::move(codec)),
      modes_(in_fd),
      decoder_(codec_) {}

TerminalConsole::~TerminalConsole() {
  if (own_out_fd_) {
    ::close(out_fd_);
  }
}

void TerminalConsole::out(std::string_view bytes) const {
  write_all(out_fd_, bytes);
}

int TerminalConsole::width() const {
  winsize size{};
  if (::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  // Used when the size cannot be read or is reported as zero columns.
  return 80;
}

void TerminalConsole::clear() {
  // Home, then erase the visible screen; scroll-back and colours stay.
  out("\x1b[H\x1b[2J");
  column_ = 0;
}

void TerminalConsole::write(std::string_view text) {
  out(codec_.encode(text));
  // Counted in bytes of the text, modulo the width: at column 70 of 80, fifteen more bytes give
  // (70 + 15) % 80 = 5.
  column_ = static_cast<int>((static_cast<std::size_t>(column_) + text.size()) %
                             static_cast<std::size_t>(width()));
}

void TerminalConsole::line_end() {
  out("\r\n");
  column_ = 0;
}

std::optional<Key> TerminalConsole::next_key(TerminalLine* line) {
  while (decoded_.empty()) {
    if (ended_) {
      return decoder_.pause();
    }
    // After an Esc or a partial character, silence for the pause lets the decoder settle what it
    // holds.
    if (decoder_.ends_on_pause()) {
      const WaitResult waited = wait_readable(in_fd_, kKeyPauseMs);
      if (waited == WaitResult::kTimedOut) {
        return decoder_.pause();
      }
      if (waited == WaitResult::kInterrupted) {
        continue;
      }
    }
    unsigned char byte = 0;
    switch (read_byte(in_fd_, byte)) {
      case ReadResult::kByte:
        for (const Key& key : decoder_.feed(byte)) {
          decoded_.push_back(key);
        }
        break;
      case ReadResult::kEnd:
        ended_ = true;
        break;
      case ReadResult::kInterrupted:
        // A return from a stop redraws the line being typed, as others may have written on the
        // screen meanwhile.
        if (TerminalModes::take_resumed() && line != nullptr) {
          out(line->redraw(width()));
        }
        break;
    }
  }
  const Key key = decoded_.front();
  decoded_.pop_front();
  return key;
}

std::optional<std::string> TerminalConsole::read_line() {
  const ReadingScope reading(modes_);
  TerminalLine line(codec_, kLineCapacity, column_);
  for (;;) {
    const auto key = next_key(&line);
    if (!key) {
      // Hangup or end of input: what was typed counts, without a line end.
      if (line.text().empty()) {
        return std::nullopt;
      }
      return line.text();
    }
    switch (key->kind) {
      case Key::Kind::kCharacter:
        out(line.insert(key->cp852, width()));
        break;
      case Key::Kind::kBackspace:
        out(line.erase(width()));
        break;
      case Key::Kind::kEnter:
        out(line.finish(width()));
        column_ = 0;
        return line.text() + "\r\n";
      case Key::Kind::kOther:
        break;
    }
  }
}

void TerminalConsole::wait_key() {
  const ReadingScope reading(modes_);
  next_key(nullptr);
  // Keys decoded along with the one awaited are thrown away, so they do not become answer text.
  decoded_.clear();
}

void TerminalConsole::fail(std::string_view report, int status) {
  modes_.restore();
  write_all(STDOUT_FILENO, report);
  // std::_Exit runs no destructors or exit handlers, so the modes are restored and stdio buffers
  // are flushed by hand first.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace ragozo::posix
